#!/usr/bin/env bash
# A new player on an empty data directory, guided by the tutorial: the first story closed,
# monsters tapped for the first coins, the hero tab opened and the hero levelled, the
# field tapped again, the mercenary tab opened and the first mercenary hired, the last
# story closed; the tutorial ends in state 25 with its first save. A second data
# directory quits in the middle: nothing was saved, and the next start begins the
# tutorial again. Screenshots of every story and pointer stay in the work directory.
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
value() { "$tool" "$1" show | grep "^$2=" | cut -d= -f2; }
row() { "$tool" "$1" rows | grep "^$2=" | cut -d= -f2; }
fail() { echo "FAIL: $*"; exit 1; }

# Design coordinates (768 x 1024, y up): a story's close cross 707,936; the monster
# 510,630; footer hero button 174,94 and mercenary button 314,94; the first row's
# level-up (hero) or hire (mercenary) button 579,449. The arrow blinks once a second
# from its start, so its screenshots come half a second after it appears.
cat > "$work/script.txt" <<SCRIPT
3 screenshot $work/01-story0.png
3.5 tap 707 936
7.5 screenshot $work/02-hand.png
8 tap 510 630 60 0.15
18 screenshot $work/03-story1.png
18.5 tap 707 936
19.05 screenshot $work/04-arrow-hero-button.png
20 tap 174 94
20.55 screenshot $work/05-arrow-hero-level-up.png
21.5 tap 579 449
22.5 screenshot $work/06-story2.png
23 tap 707 936
24 screenshot $work/07-hand-again.png
24.5 tap 510 630 60 0.15
35 screenshot $work/08-story3.png
35.5 tap 707 936
36.05 screenshot $work/09-arrow-mercenary-button.png
37 tap 314 94
37.55 screenshot $work/10-arrow-hire.png
38.5 tap 579 449
39.5 screenshot $work/11-story4.png
40 tap 707 936
41 screenshot $work/12-ended.png
42 quit
SCRIPT
data=$work/data
"$orvel" --headless --seed 3 --data-dir "$data" --script "$work/script.txt" 2> "$work/run.log"
if grep -E '^\[orvel [EW]\]' "$work/run.log"; then fail "the run logged an error or warning"; fi
want=$(for s in $(seq 0 24); do echo "tutorial: state $s"; done; echo "tutorial: ended")
got=$(grep -o 'tutorial: .*' "$work/run.log")
[ "$got" = "$want" ] || fail "tutorial steps: $(echo $got)"
[ "$(value "$data" tutorial)" = 25 ] || fail "saved tutorial state $(value "$data" tutorial)"
[ "$(value "$data" playerLv)" = 2 ] || fail "hero level $(value "$data" playerLv)"
[ "$(row "$data" _mercenaryLvs_0)" = 1 ] || fail "mercenary 0 level $(row "$data" _mercenaryLvs_0)"
taps=$(value "$data" taps)
[ "$taps" -gt 0 ] || fail "no taps counted"
for n in 01-story0 02-hand 03-story1 04-arrow-hero-button 05-arrow-hero-level-up 06-story2 \
    07-hand-again 08-story3 09-arrow-mercenary-button 10-arrow-hire 11-story4 12-ended; do
    [ -s "$work/$n.png" ] || fail "missing $work/$n.png"
done

# Quit at the hero tab, then start again.
mid=$work/data-quit
cat > "$work/quit.txt" <<SCRIPT
3.5 tap 707 936
8 tap 510 630 60 0.15
18.5 tap 707 936
20 tap 174 94
21 quit
SCRIPT
"$orvel" --headless --seed 3 --data-dir "$mid" --script "$work/quit.txt" 2> "$work/quit.log"
grep -q "tutorial: state 9" "$work/quit.log" || fail "the first run did not reach state 9"
[ "$(value "$mid" tutorial)" = 0 ] || fail "a quit in the tutorial saved state $(value "$mid" tutorial)"
[ "$(value "$mid" coin)" = 0 ] || fail "a quit in the tutorial saved coins"
"$orvel" --headless --frames 300 --data-dir "$mid" 2> "$work/restart.log"
[ "$(grep -o 'tutorial: .*' "$work/restart.log" | head -2 | tr '\n' ' ')" = "tutorial: state 0 tutorial: state 1 " ] ||
    fail "the restart did not begin the tutorial again: $(grep tutorial "$work/restart.log")"
echo "tutorial run passed; screenshots in $work"
