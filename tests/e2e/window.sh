#!/usr/bin/env bash
# The game in a real window under its own Xvfb, on a data directory whose tutorial has
# ended: it reaches the battle scene, mouse clicks kill the monster, and closing the
# window (the window manager's close message) saves. Xvfb offers no direct rendering, so
# the game draws with SDL's software renderer.
#   window.sh ORVEL SAVE_TOOL CLOSE_WINDOW WORK_DIR
set -euo pipefail
orvel=$1 tool=$2 closer=$3 work=$4
source "$(dirname "$0")/../scripts/window_run.sh"
in_own_xvfb "$0" "$@"

rm -rf "$work" && mkdir -p "$work"
data=$work/data log=$work/log.txt pid=""
trap stop_game EXIT
value() { "$tool" "$data" show | grep "^$1=" | cut -d= -f2; }

"$tool" "$data" prepare
# 576 × 768 pixels show the 768 × 1024 design area at three quarters.
"$orvel" --size 576x768 --data-dir "$data" >"$log" 2>&1 &
pid=$!
find_window "battle scene:" 150
grep -q "battle scene:" "$log" || fail "the battle scene was not reached"
# Xvfb has no direct rendering, so its OpenGL would be drawn on the CPU.
grep -q "renderer: software" "$log" || fail "the software renderer was not chosen under Xvfb"
sleep 3.5  # the hero walks in

# The monster stands at design (454, 612) and up; click on it low, below the goddess's
# flight path (her lowest edge is near design y 650): design (510, 630) is window
# (382, 296).
clicks=120
for _ in $(seq $clicks); do
    xdotool mousemove --window "$wid" 382 296 click 1
    sleep 0.12
done
sleep 1

close_window

taps=$(value taps) kills=$(value zakoKill)
echo "saved: $taps taps, $kills kills"
[ "$taps" -eq "$clicks" ] || fail "expected $clicks taps saved, found $taps"
[ "$kills" -ge 1 ] || fail "the clicks killed no monster"
echo "window run ok"
