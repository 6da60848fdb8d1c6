#!/usr/bin/env bash
# The tutorial in a real window under its own Xvfb, on an empty data directory, played
# with mouse clicks: each story closed, monsters clicked for coins, the hero and
# mercenary tab buttons, the hero level-up and the first hire. Every story and pointer
# is grabbed from the window as a PNG; closing the window at the end leaves the save
# with the tutorial over. A second data directory closes the window in the middle of the
# tutorial (at the hero tab): nothing was saved, and the next start begins it again.
#   window_tutorial.sh ORVEL SAVE_TOOL CLOSE_WINDOW GRAB_WINDOW WORK_DIR
set -euo pipefail
orvel=$1 tool=$2 closer=$3 grab=$4 work=$5
source "$(dirname "$0")/../scripts/window_run.sh"
in_own_xvfb "$0" "$@"

rm -rf "$work" && mkdir -p "$work"
data=$work/data log=$work/log.txt pid=""
trap stop_game EXIT
value() { "$tool" "$data" show | grep "^$1=" | cut -d= -f2; }
reached() { grep -q "tutorial: $1\$" "$log"; }
# The game's clock takes at most 0.1 s a frame, so on a loaded machine it falls behind the
# wall clock: every wait is for what the game logs, with room to spare, and a click that
# came before its button is repeated until the tutorial moves on.
wait_for() {  # a tutorial log line, e.g. "state 3"
    for _ in $(seq 600); do
        reached "$1" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game exited early"
        sleep 0.05
    done
    fail "the tutorial did not reach $1"
}
# 576 × 768 pixels show the 768 × 1024 design area at three quarters: design (x, y up)
# is window (x · 0.75, (1024 − y) · 0.75).
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
click_until() {  # a tutorial log line, then where to click until it shows
    for _ in $(seq 10); do
        click "$2" "$3"
        for _ in $(seq 30); do
            reached "$1" && return 0
            kill -0 "$pid" 2>/dev/null || fail "the game exited early"
            sleep 0.1
        done
    done
    fail "clicking $2,$3 did not reach $1"
}
close_story() { sleep 0.6; shot "$1"; click_until "$2" 530 66; }  # the story's close cross
monster_until() {  # clicks the monster (design 510, 630) until the tutorial reaches $1
    for _ in $(seq 300); do
        reached "$1" && return 0
        click 382 296
        sleep 0.12
    done
    fail "clicking the monster did not reach $1"
}
shots=0
shot() { "$grab" "$wid" "$work/$1.png" || fail "could not grab $1"; shots=$((shots + 1)); }

launch() {  # starts the game on $data, logging to $log, and finds its window
    "$orvel" --size 576x768 --data-dir "$data" >"$log" 2>&1 &
    pid=$!
    find_window "battle scene:" 600
}

launch

wait_for "state 1"
close_story 01-story0 "state 2"
wait_for "state 3"
sleep 3.3  # the hand comes after three seconds
shot 02-hand
monster_until "state 5"
close_story 03-story1 "state 6"
wait_for "state 7"
sleep 0.45  # the arrow is at its brightest half a second after it appears
shot 04-arrow-hero-button
click_until "state 8" 130 697  # hero tab button (design 174, 94)
wait_for "state 9"
sleep 0.45
shot 05-arrow-hero-level-up
click_until "state 10" 434 431  # hero level-up (design 579, 449)
wait_for "state 11"
close_story 06-story2 "state 12"
wait_for "state 13"
sleep 0.3
shot 07-hand-again
monster_until "state 17"
close_story 08-story3 "state 18"
wait_for "state 19"
sleep 0.45
shot 09-arrow-mercenary-button
click_until "state 20" 235 697  # mercenary tab button (design 314, 94)
wait_for "state 21"
sleep 0.45
shot 10-arrow-hire
click_until "state 22" 434 431  # the first mercenary's hire button
wait_for "state 23"
close_story 11-story4 "state 24"
wait_for "ended"
sleep 1
shot 12-ended

close_window
if grep -E '^\[orvel [EW]\]' "$log"; then fail "the run logged an error or warning"; fi
[ "$(value tutorial)" = 25 ] || fail "saved tutorial state $(value tutorial)"
[ "$(value playerLv)" = 2 ] || fail "hero level $(value playerLv)"

# The window closed in the middle of the tutorial, then the game started again.
data=$work/data-quit log=$work/quit.txt
launch
wait_for "state 1"
close_story quit-01-story0 "state 2"
wait_for "state 3"
monster_until "state 5"
close_story quit-03-story1 "state 6"
wait_for "state 7"
sleep 0.45  # as above: the hero button has come in
click_until "state 8" 130 697
wait_for "state 9"
sleep 0.45
shot quit-05-before-closing
close_window
[ "$(value tutorial)" = 0 ] || fail "closing in the tutorial saved state $(value tutorial)"
[ "$(value coin)" = 0 ] || fail "closing in the tutorial saved $(value coin) coins"
log=$work/restart.txt
launch
wait_for "state 1"
shot quit-restart-story0
grep -q "tutorial: state 0$" "$log" || fail "the restart did not begin at state 0"
grep -q "tutorial: state [2-9]" "$log" && fail "the restart skipped the first story"
close_window
echo "window tutorial ok; $shots screenshots in $work"
