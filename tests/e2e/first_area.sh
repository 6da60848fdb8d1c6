#!/usr/bin/env bash
# A headless run taps through the first area; a restart of the binary on the same data
# directory goes on from the saved area, stage, coins, levels and tap count.
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
data=$work/data
value() { grep "^$1=" "$2" | cut -d= -f2; }

"$tool" "$data" prepare
# Splash 1.5 s, loading about 0.8 s, the hero's entrance 3 s: the fight starts near 6 s.
cat > "$work/run1.txt" <<'SCRIPT'
6 tap 450 600 900 0.1   # 90 s of taps, ten a second
97 quit
SCRIPT
"$orvel" --headless --seed 1 --data-dir "$data" --script "$work/run1.txt" 2> "$work/run1.log"
"$tool" "$data" show > "$work/after1.txt"
cat "$work/after1.txt"
[ "$(value area "$work/after1.txt")" -ge 1 ] || { echo "the first area was not cleared"; exit 1; }
[ "$(value bossKill "$work/after1.txt")" -ge 1 ] || { echo "no boss kill saved"; exit 1; }
[ "$(value taps "$work/after1.txt")" -eq 900 ] || { echo "expected 900 taps saved"; exit 1; }
[ "$(value coin "$work/after1.txt")" -gt 0 ] || { echo "no coins saved"; exit 1; }

# The restart: 200 more taps go on from what was saved.
cat > "$work/run2.txt" <<'SCRIPT'
6 tap 450 600 200 0.1
27 quit
SCRIPT
"$orvel" --headless --seed 2 --data-dir "$data" --script "$work/run2.txt" 2> "$work/run2.log"
"$tool" "$data" show > "$work/after2.txt"
cat "$work/after2.txt"
a1=$(value area "$work/after1.txt") s1=$(value stage "$work/after1.txt")
a2=$(value area "$work/after2.txt") s2=$(value stage "$work/after2.txt")
[ "$(value taps "$work/after2.txt")" -eq 1100 ] || { echo "the tap count did not go on from 900"; exit 1; }
[ "$(value playerLv "$work/after2.txt")" -eq "$(value playerLv "$work/after1.txt")" ] || { echo "hero level changed"; exit 1; }
[ "$((a2 * 10 + s2))" -gt "$((a1 * 10 + s1))" ] || { echo "no progress from area $a1 stage $s1"; exit 1; }
[ "$(value zakoKill "$work/after2.txt")" -gt "$(value zakoKill "$work/after1.txt")" ] || { echo "no kill counted on top"; exit 1; }
python3 - "$work/after1.txt" "$work/after2.txt" <<'PY'
import sys
def read(p): return dict(l.strip().split('=', 1) for l in open(p) if '=' in l)
a, b = read(sys.argv[1]), read(sys.argv[2])
assert int(b['coin']) > int(a['coin']), "coins did not go on from %s" % a['coin']
PY
echo "first area and restart ok"
