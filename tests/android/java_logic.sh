#!/usr/bin/env bash
# Runs tests/android/java/AppLogicTest against the app's classes compiled by javac_check.sh.
#   java_logic.sh JAVAC JAVA SOURCE_DIR JAVA_OUT_DIR
set -euo pipefail
javac=$1
java=$2
src=$3
out=$4
cp="$out/classes:$out/stubs"
mkdir -p "$out/test"
"$javac" -Xlint:all -Werror -cp "$cp" -d "$out/test" "$src/tests/android/java/AppLogicTest.java"
"$java" -ea -cp "$out/test:$cp" AppLogicTest
