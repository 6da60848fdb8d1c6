#!/usr/bin/env bash
# A first start on an empty data directory logs no error or warning line, and the new
# save's language type comes from the system's preferred locale.
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
value() { grep "^$1=" "$2" | cut -d= -f2; }

for case in "zh_TW.UTF-8 19" "ja_JP.UTF-8 9" "C 0"; do
    set -- $case
    locale=$1 want=$2
    data=$work/data-$locale
    LANG=$locale LC_ALL=$locale LC_MESSAGES=$locale LANGUAGE= \
        "$orvel" --headless --frames 600 --data-dir "$data" 2> "$work/$locale.log"
    cat "$work/$locale.log"
    if grep -E '^\[orvel [EW]\]' "$work/$locale.log"; then
        echo "a fresh start ($locale) logged an error or warning"; exit 1
    fi
    grep -q "^\[orvel I\] battle scene:" "$work/$locale.log" || { echo "no battle scene ($locale)"; exit 1; }
    "$tool" "$data" show > "$work/$locale.txt"
    got=$(value language "$work/$locale.txt")
    [ "$got" = "$want" ] || { echo "language $got for $locale, expected $want"; exit 1; }
done
echo "fresh starts ok"
