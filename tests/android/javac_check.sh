#!/usr/bin/env bash
# Compiles the app's Java sources against the stubs of the platform classes they use
# (tests/android/stubs: signatures of the Android SDK and of SDL's activity) and Java 8's
# library (what Android 8, the oldest system the app runs on, provides), with every
# lint warning an error, and writes the JNI headers of their native methods.
#   javac_check.sh JAVAC SOURCE_DIR OUT_DIR
set -euo pipefail
javac=$1
src=$2
out=$3
rm -rf "$out"
mkdir -p "$out/stubs" "$out/classes" "$out/headers"
mapfile -t stubs < <(find "$src/tests/android/stubs" -name '*.java' | sort)
mapfile -t app < <(find "$src/app/android/app/src/main/java" -name '*.java' | sort)
[ ${#app[@]} -gt 0 ] || { echo "no Java sources under app/android"; exit 1; }
# The stubs are a library of their own, as android.jar is: the app's natives alone get headers.
"$javac" --release 8 -Xlint:-options -nowarn -d "$out/stubs" "${stubs[@]}"
"$javac" --release 8 -Xlint:all -Xlint:-options -Werror -cp "$out/stubs" -d "$out/classes" -h "$out/headers" "${app[@]}"
echo "${#app[@]} app sources compiled against ${#stubs[@]} stubs"
