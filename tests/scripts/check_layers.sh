#!/usr/bin/env bash
# The layer check on a small tree: it names every include that crosses a forbidden edge
# (file:line, from -> to), fails, and passes once they are gone; its table matches docs/.
#   check_layers.sh <python3> <repo>
set -euo pipefail
python=$1
repo=$2
check="$repo/scripts/check-layers.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }
put engine/core/Log.h '#pragma once'
put support/Modal.h '#pragma once' '#include "engine/core/Log.h"'
put support/text/Texts.h '#pragma once'
put growth/Tab.h '#pragma once' '#include "battle/Game.h"'
put battle/Game.h '#pragma once' '#include "Local.h"' '#include "support/Modal.h"'
put battle/Local.h '#pragma once'
put model/Rules.cpp '#include "support/text/Texts.h"' '#include "orvel/BuildConfig.h"' \
    '// #include "support/Modal.h" in a comment is no include' '#include "support/Modal.h"'
put tests/model/RulesTest.cpp '#include "tools/assetgen/Manifest.h"' '#include "growth/Tab.h"'
put tools/assetgen/Manifest.h '#pragma once'

fail() { echo "FAIL: $*"; exit 1; }

# A clean tree passes...
rm "$tree/model/Rules.cpp"
"$python" "$check" --root "$tree" >"$tree/out" || fail "clean tree rejected: $(cat "$tree/out")"

# ...and each wrong include is named once, with its line and its edge.
put model/Rules.cpp '#include "support/text/Texts.h"' '#include "orvel/BuildConfig.h"' \
    '// #include "support/Modal.h" in a comment is no include' '#include "support/Modal.h"'
put battle/Mob.cpp '#include "Local.h"' '#include "growth/Tab.h"'
put tools/assetgen/Draw.cpp '#include "engine/core/Log.h"'
put stray/Thing.cpp '// a folder the rules do not list'
put bridge/Net.cpp '#include "nowhere/Net.h"'
if "$python" "$check" --root "$tree" >"$tree/out"; then fail "wrong includes accepted"; fi
expected='battle/Mob.cpp:2: battle -> growth ("growth/Tab.h")
bridge/Net.cpp:1: bridge -> ? ("nowhere/Net.h" is in no known folder)
model/Rules.cpp:4: model -> support ("support/Modal.h")
stray/Thing.cpp: in no folder of scripts/layers.txt (add a line for it)
tools/assetgen/Draw.cpp:1: tools/assetgen -> engine/core ("engine/core/Log.h")'
got=$(grep -v '^layers:' "$tree/out")
[ "$got" = "$expected" ] || fail "offending lines differ:
--- expected
$expected
--- got
$got"
grep -q '^layers: 5 problem(s)' "$tree/out" || fail "no summary line: $(cat "$tree/out")"

# The table in docs/layers.md is the one the rules print.
"$python" "$check" --table >"$tree/table"
while IFS= read -r row; do
    grep -qxF -- "$row" "$repo/docs/layers.md" || fail "docs/layers.md lacks the row: $row"
done <"$tree/table"
[ "$(grep -c '^| `' "$repo/docs/layers.md")" = "$(grep -c '^| `' "$tree/table")" ] ||
    fail "docs/layers.md has rows the rules do not"
echo "ok"
