#!/usr/bin/env bash
# The mercenary tab end to end on a prepared save with coins and diamonds: hire three
# mercenaries, take the first to level 1000 with the Max step, unlock its seven passive
# skills, buy its evolution level, then in its detail window equip its second armor and
# strengthen it to level 6; the book shows the collection. A second run on the same save
# taps nothing: the hired mercenaries fight on their own and the kills go up. The save
# must hold all of it. Screenshots stay in the work directory for a look.
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
data=$work/data
"$tool" "$data" prepare --coins 1000000000000000000000000000000000000000000000000000000000000 \
    --diamonds 160 2> "$work/prepare.log"
# Armor 1 of mercenary 0 owned; the help stories of passive skills and of the detail
# window already told.
"$tool" "$data" set _mercenaryArmorLv_1 1 _help_4 1 _help_10 1
# Design coordinates (768 x 1024, y up): footer mercenary button 314,94; a row's level-up
# button 579 and its portrait 160 at the row's height (row 0 at 449, each next one 100
# lower while the list fits the view); step chooser 384,532 and its Max 579,458; book
# button 574,532. In the detail window: armor slot a of the selector at 199+93a,772,
# equip 384,575, strengthen 544,645. A tap at 30,500 lies outside every window (it closes
# the one open, else it hits the monster).
cat > "$work/script.txt" <<SCRIPT
5.5 tap 30 500
6 tap 314 94
6.5 tap 579 449
7 tap 579 349
7.5 tap 579 249
8 screenshot $work/hired.png
8.5 tap 384 532
9 tap 579 458
9.5 tap 579 449
10 screenshot $work/level1000.png
10.5 tap 30 500
11.5 tap 579 449 7 0.4
15 tap 579 449
15.5 screenshot $work/tab.png
16 tap 160 449
17 tap 292 772
17.5 tap 384 575
18 tap 544 645 5 0.4
20.5 screenshot $work/detail.png
21 tap 30 500
22 tap 574 532
23 screenshot $work/book.png
23.5 tap 30 500
24.5 tap 30 500
25.5 screenshot $work/field.png
26 quit
SCRIPT
"$orvel" --headless --seed 3 --data-dir "$data" --script "$work/script.txt" 2> "$work/run.log"
"$tool" "$data" rows > "$work/rows.txt"

row() { sed -n "s/^$1=//p" "$work/rows.txt"; }
expect() {  # key, wanted value
    [ "$(row "$1")" = "$2" ] || { echo "the save has $1=$(row "$1"), wanted $2"; exit 1; }
}
expect _mercenaryLvs_0 1001           # 1, Max to 1000, then the evolution level
expect _mercenaryLvs_1 1              # hired
expect _mercenaryLvs_2 1              # hired
expect _mercenaryLvs_3 0
expect _mercenaryPassiveSkills_0 7    # every passive skill unlocked
expect _unitMercenary 3               # the Max step
expect _mercenaryArmorNo_0 1          # armor 1 worn
expect _mercenaryArmorLv_1 6          # and strengthened to the top
expect _diamond 10                    # 10 + 20 + 30 + 40 + 50 spent
expect _mercenaryArmorLv_9 1          # mercenary 1's rare armor, for the first armor at level 6
expect _mercenaryArmorLv_44 1         # mercenary 8's, by the first level of 1000

# The second run: no taps at all, the mercenaries alone.
kills=$(row _zakoKillNum)
cat > "$work/idle.txt" <<SCRIPT
20 screenshot $work/idle.png
21 quit
SCRIPT
"$orvel" --headless --seed 4 --data-dir "$data" --script "$work/idle.txt" 2> "$work/idle.log"
"$tool" "$data" rows > "$work/rows.txt"
after=$(row _zakoKillNum)
[ "$after" -gt "$kills" ] || { echo "no kills without taps: $kills before, $after after"; exit 1; }
expect _mercenaryLvs_0 1001
expect _mercenaryArmorNo_0 1
for shot in hired level1000 tab detail book field idle; do
    [ -s "$work/$shot.png" ] || { echo "missing $work/$shot.png"; exit 1; }
done
echo "mercenary tab run passed ($kills kills, $after after the idle run); screenshots in $work"
