#!/usr/bin/env bash
# orvel --headless --frames N exits 0 and writes only inside its data directory.
set -euo pipefail
orvel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/data"
HOME="$work/home" XDG_DATA_HOME="$work/home/xdg" "$orvel" --headless --frames 120 --data-dir "$work/data"
if [ -n "$(find "$work/home" -mindepth 1 -print -quit)" ]; then
    echo "wrote outside the data directory:"; find "$work/home"; exit 1
fi
# Bad flags are refused with exit code 2.
set +e
"$orvel" --frames abc >/dev/null 2>&1; rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "expected exit 2 for a bad flag, got $rc"; exit 1; }
echo "headless run ok"
