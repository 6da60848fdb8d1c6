#!/usr/bin/env bash
# Compiles the app's Java sources (against the platform stubs, which also serve as the
# superclasses at run time: the tests never call into them) and the harness, then runs the
# JNI tests in a JVM with them on its class path.
#   run.sh JAVAC SOURCE_DIR OUT_DIR TEST_BINARY [gtest flags]
set -euo pipefail
javac=$1 src=$2 out=$3 bin=$4
shift 4
rm -rf "$out" && mkdir -p "$out/stubs" "$out/classes"
mapfile -t stubs < <(find "$src/tests/android/stubs" -name '*.java' | sort)
mapfile -t app < <(find "$src/app/android/app/src/main/java" "$src/tests/jni/java" -name '*.java' | sort)
"$javac" --release 8 -Xlint:-options -nowarn -d "$out/stubs" "${stubs[@]}"
"$javac" --release 8 -Xlint:all -Xlint:-options -Werror -cp "$out/stubs" -d "$out/classes" "${app[@]}"
exec "$bin" "$out/classes:$out/stubs" "$@"
