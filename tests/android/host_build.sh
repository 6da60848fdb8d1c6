#!/usr/bin/env bash
# Builds the app's native library the way the Gradle build does (the root CMakeLists with
# ORVEL_ANDROID), through a toolchain file that names the host's compilers in place of the
# NDK's, and checks what the activity relies on: one shared library exporting SDL_main.
#   host_build.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
out=$2
cmake -S "$src" -B "$out" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$src/tests/android/host-toolchain.cmake" \
    -DORVEL_WERROR=ON >"$out.configure.log" 2>&1 || { cat "$out.configure.log"; exit 1; }
grep -q '^ORVEL_ANDROID:BOOL=ON$' "$out/CMakeCache.txt" || { echo "ORVEL_ANDROID is not on"; exit 1; }
cmake --build "$out" --target main -j 4
lib="$out/libmain.so"
[ -f "$lib" ] || { echo "no $lib"; exit 1; }
# The desktop game and its tools are not part of the phone's build.
ninja -C "$out" -t targets all >"$out.targets"
if [ -e "$out/orvel" ] || grep -qE '^(orvel|assetgen|test_[a-z]+):' "$out.targets"; then
    echo "the Android build also builds desktop targets"
    exit 1
fi
nm -D --defined-only "$lib" >"$out.exports"
grep -q ' T SDL_main$' "$out.exports" || { echo "libmain.so does not export SDL_main"; exit 1; }
echo "libmain.so exports $(grep -c ' T ' "$out.exports") functions"
