#!/usr/bin/env bash
# The JNI functions libmain.so exports are exactly those the Java sources declare native:
# the names come from the headers javac writes for them (javac -h), the exports from nm.
#   jni_symbols.sh HEADER_DIR LIBRARY
set -euo pipefail
headers=$1
lib=$2
declared=$(cat "$headers"/*.h 2>/dev/null | grep -oE 'JNICALL Java_[A-Za-z0-9_]+' | sed 's/^JNICALL //' | sort -u || true)
exported=$(nm -D --defined-only "$lib" | awk '$2 == "T" && $3 ~ /^Java_/ { print $3 }' | sort -u)
missing=$(comm -23 <(printf '%s\n' "$declared" | sed '/^$/d') <(printf '%s\n' "$exported" | sed '/^$/d'))
extra=$(comm -13 <(printf '%s\n' "$declared" | sed '/^$/d') <(printf '%s\n' "$exported" | sed '/^$/d'))
status=0
if [ -n "$missing" ]; then
    echo "declared native in Java but not exported by $(basename "$lib"):"
    printf '  %s\n' $missing
    status=1
fi
if [ -n "$extra" ]; then
    echo "exported by $(basename "$lib") but declared by no Java class:"
    printf '  %s\n' $extra
    status=1
fi
[ $status -eq 0 ] && echo "$(printf '%s\n' "$declared" | sed '/^$/d' | wc -l) JNI functions match"
exit $status
