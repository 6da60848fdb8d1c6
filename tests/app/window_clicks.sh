#!/usr/bin/env bash
# The desktop game in a real window under its own Xvfb: a click with xdotool reaches the
# button of the "clicks" test scene as a touch, a click beside it does not, F12 and
# --screenshot write PNGs, and Escape (the back key) ends the run cleanly.
#   window_clicks.sh ORVEL_BINARY
set -euo pipefail
orvel=$1
source "$(dirname "$0")/../scripts/window_run.sh"
in_own_xvfb "$0" "$@"

work=$(mktemp -d)
log="$work/log.txt"
pid=""
cleanup() {
    stop_game
    rm -rf "$work"
}
trap cleanup EXIT

"$orvel" --test-scene clicks --size 384x512 --data-dir "$work/data" \
    --screenshot "$work/last.png" >"$log" 2>&1 &
pid=$!

# The window, and where the scene says its target is.
find_window "target at pixel" 100
read -r tx ty < <(sed -n 's/.*target at pixel (\([0-9-]*\), \([0-9-]*\)).*/\1 \2/p' "$log" | head -n1)
[ -n "${tx:-}" ] || fail "the scene did not say where its target is"
sleep 0.5  # let the window map and draw

click() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.3
}

# On the target (inside a turned, scaled parent), then well beside it.
click "$tx" "$ty"
grep -q "touch on target (1)" "$log" || fail "the click on the target did not arrive"
click 20 20
grep -c "touch began at design" "$log" | grep -qx 2 || fail "the second click did not arrive"
grep -q "touch on target (2)" "$log" && fail "a click beside the target pressed it"
# The second press landed near the top-left corner of the design area (y up).
grep "touch began at design" "$log" | tail -n1 | grep -Eq '\(([0-9]|[1-5][0-9])\.[0-9], 9[5-9][0-9]\.[0-9]\)|\(([0-9]|[1-5][0-9])\.[0-9], 10[0-2][0-9]\.[0-9]\)' ||
    fail "the second click is not at the top-left of the design area"
click "$tx" "$ty"
grep -q "touch on target (2)" "$log" || fail "a second click on the target did not arrive"

# F12: a screenshot in the data directory.
xdotool key --window "$wid" F12 || xdotool key F12
for _ in $(seq 50); do
    grep -q "screenshot: .*screenshot-" "$log" && break  # logged once the file is complete
    sleep 0.1
done
shot=$(ls "$work"/data/screenshot-*.png 2>/dev/null | head -n1 || true)
[ -n "$shot" ] || fail "F12 wrote no screenshot"
head -c 8 "$shot" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a' || fail "not a PNG"
[ "$(stat -c %s "$shot")" -gt 2000 ] || fail "the screenshot is suspiciously small"

# Escape is the back key: the scene ends the game, the exit screenshot is written.
xdotool key --window "$wid" Escape || xdotool key Escape
wait_for_exit "on Escape" 50
grep -q "back key, quitting" "$log" || fail "the back key did not reach the scene"
[ -s "$work/last.png" ] || fail "--screenshot wrote nothing"
if [ -n "${ORVEL_KEEP_SHOTS:-}" ]; then cp "$shot" "$work/last.png" "$ORVEL_KEEP_SHOTS"/; fi
echo "window clicks ok"
