#!/usr/bin/env bash
# A prestige end to end on a prepared save: the boss of area 49 falls and the game
# reaches area 50 (saved on quitting). A second run opens the hero tab, says yes in the
# prestige window and waits out the iris: the reset scene pays the crystals, grants the
# next mercenary armor and resets the run, and the new battle scene tells the prestige
# story. A third run finds the same save and tells no story. Screenshots stay in the
# work directory for a look.
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
data=$work/data
"$tool" "$data" prepare --area 49 --stage 9 --level 3000
# Two hired mercenaries, seeds, crystals, a relic and diamonds; the prestige skill's help
# already told (the return story is not).
"$tool" "$data" set _help_6 1 _mercenaryLvs_0 1500 _mercenaryLvs_1 800 _crystalSeed 7 _crystal 5 \
    _relicLv_0 3 _diamond 40

rows() { "$tool" "$data" rows > "$work/rows_$1.txt"; }
row() { sed -n "s/^$2=//p" "$work/rows_$1.txt"; }
expect() {  # rows file, key, wanted value
    [ "$(row "$1" "$2")" = "$3" ] || { echo "$1: the save has $2=$(row "$1" "$2"), wanted $3"; exit 1; }
}

# Design coordinates (768 x 1024, y up): taps on the monster 450,600; footer hero button
# 174,94; the prestige row's button 579,321; the window's yes 514,252; a story's close
# cross 707,936.
cat > "$work/reach.txt" <<SCRIPT
6 tap 450 600 60 0.1
12.5 screenshot $work/area50.png
13 quit
SCRIPT
"$orvel" --headless --seed 3 --data-dir "$data" --script "$work/reach.txt" 2> "$work/reach.log"
rows reached
expect reached _area 50
[ "$(row reached _stage)" -lt 9 ] || { echo "stopped at the boss of area 50"; exit 1; }
seeds=$(row reached _crystalSeed)
[ "$seeds" -ge 7 ] || { echo "seeds went down to $seeds"; exit 1; }
# Crystals paid: seeds + total level div 1000 (hero 3000 + 1500 + 800) + nothing for area 50.
crystals=$((5 + seeds + (3000 + 1500 + 800) / 1000))

# The iris runs 2.2 s from the yes; the reset scene and the new battle scene follow.
cat > "$work/prestige.txt" <<SCRIPT
6 tap 174 94
6.5 tap 579 321
7.2 screenshot $work/window.png
7.5 tap 514 252
8.0 tap 579 321
8.5 screenshot $work/iris_open.png
9.55 screenshot $work/iris_half.png
13 screenshot $work/story.png
13.5 tap 707 936
15 screenshot $work/after.png
15.5 quit
SCRIPT
"$orvel" --headless --seed 3 --data-dir "$data" --script "$work/prestige.txt" 2> "$work/prestige.log"
grep -q "prestige 1: $((crystals - 5)) crystals" "$work/prestige.log" ||
    { echo "no prestige paying $((crystals - 5)) crystals in the log"; grep prestige "$work/prestige.log"; exit 1; }
[ "$(grep -c "prestige [0-9]*:" "$work/prestige.log")" -eq 1 ] || { echo "more than one prestige"; exit 1; }
grep -q "battle scene: area 1, stage 1" "$work/prestige.log" || { echo "no new battle scene at the start"; exit 1; }
rows after

check_reset() {  # rows file
    expect "$1" _totalPrestigeNum 1
    expect "$1" _crystal "$crystals"
    expect "$1" _totalCrystalGetNum "$((crystals - 5))"
    expect "$1" _crystalSeed 0
    expect "$1" _playerLv 1
    expect "$1" _mercenaryLvs_0 0
    expect "$1" _mercenaryLvs_1 0
    expect "$1" _mercenaryArmorLv_1 1  # the next armor: mercenary 0's first
    expect "$1" _help_7 1              # the prestige story told
    expect "$1" _relicLv_0 3           # kept
    expect "$1" _diamond 40            # kept
    expect "$1" _maxArea "$(row reached _maxArea)"
}
check_reset after
expect after _area 0
expect after _stage 0
expect after _coin 0

# The restart: the same record, and the story is not told again.
cat > "$work/restart.txt" <<SCRIPT
7 screenshot $work/restart.png
7.5 quit
SCRIPT
"$orvel" --headless --seed 4 --data-dir "$data" --script "$work/restart.txt" 2> "$work/restart.log"
rows restart
check_reset restart
[ "$(row restart _area)" -le 1 ] || { echo "the restart is at area $(row restart _area)"; exit 1; }
for shot in area50 window iris_open iris_half story after restart; do
    [ -s "$work/$shot.png" ] || { echo "missing $work/$shot.png"; exit 1; }
done
echo "prestige run passed; screenshots in $work"
