#!/usr/bin/env bash
# The hero tab end to end on a prepared save: open it, level the hero with each step,
# learn skill 1 (its help story closed), fire it from the skill bar, open the avatar
# screen (after its help story), draw the one avatar not yet owned and equip it; then
# the save must hold all of it. Screenshots stay in the work directory for a look.
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
data=$work/data
"$tool" "$data" prepare --level 25 --coins 3000000 --diamonds 200 --own-all-but 1:4
# Design coordinates (768 x 1024, y up): footer hero button 174,94; step chooser 384,532
# and its x1 x10 x100 Max at 189/319/449/579,458; hero level-up 579,449; skill 1 row
# 579,200; a story's close cross 707,936; skill 1 on the bar 146,242; equip 574,532;
# lottery 419,747; yes 514,307; the result's cross 624,752; weapon list tab 384,661;
# weapon 4 in the list 384,422.
cat > "$work/script.txt" <<SCRIPT
6 tap 174 94
6.5 tap 579 449
7 tap 384 532
7.5 tap 319 458
8 tap 579 449
8.5 tap 384 532
9 tap 449 458
9.5 tap 579 449
10 tap 384 532
10.5 tap 579 458
11 tap 579 449
11.5 screenshot $work/tab.png
12 tap 579 200
13 tap 707 936
14 tap 146 242
14.5 screenshot $work/skill.png
15 tap 174 94
15.5 tap 574 532
16.5 tap 707 936
17.5 screenshot $work/avatars.png
18 tap 419 747
19 tap 514 307
20 screenshot $work/draw.png
20.5 tap 624 752
21.5 tap 384 661
22.5 tap 384 422
23.5 screenshot $work/equipped.png
24 quit
SCRIPT
"$orvel" --headless --seed 3 --data-dir "$data" --script "$work/script.txt" 2> "$work/run.log"
"$tool" "$data" show > "$work/save.txt"
cat "$work/save.txt"

expect() {  # key, wanted value
    grep -qx "$1=$2" "$work/save.txt" || { echo "the save has $(grep "^$1=" "$work/save.txt"), wanted $1=$2"; exit 1; }
}
expect unitPlayer 3            # the Max step chosen last
expect skillLv1 1              # learned
expect usedSkills 1            # and fired
expect diamond 0               # one draw of 200
expect equip1 4                # the drawn weapon worn
expect avatars1 "$(seq -s, 0 35)"
# 25 + 1 + 10 + 100, then at least one level more with the Max step.
level=$(sed -n 's/^playerLv=//p' "$work/save.txt")
[ "$level" -gt 136 ] || { echo "hero level $level: the steps did not all buy"; exit 1; }
for shot in tab skill avatars draw equipped; do
    [ -s "$work/$shot.png" ] || { echo "missing $work/$shot.png"; exit 1; }
done
echo "hero tab run passed; screenshots in $work"
