#!/usr/bin/env bash
# The game in a real window under its own Xvfb, on a data directory whose tutorial has
# ended: it reaches the battle scene, mouse clicks kill the monster, and closing the
# window (the window manager's close message) saves.
#   window.sh ORVEL SAVE_TOOL CLOSE_WINDOW WORK_DIR
set -euo pipefail
orvel=$1 tool=$2 closer=$3 work=$4
if [ -z "${ORVEL_IN_XVFB:-}" ]; then
    for t in xvfb-run xdotool; do
        command -v "$t" >/dev/null || { echo "missing $t (scripts/packages.txt)"; exit 1; }
    done
    exec env ORVEL_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi

rm -rf "$work" && mkdir -p "$work"
data=$work/data log=$work/log.txt pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT
fail() {
    echo "FAIL: $*"; echo "--- game log ---"; cat "$log" || true; exit 1
}
value() { "$tool" "$data" show | grep "^$1=" | cut -d= -f2; }

"$tool" "$data" prepare
export SDL_AUDIODRIVER=dummy
# 576 × 768 pixels show the 768 × 1024 design area at three quarters.
"$orvel" --size 576x768 --data-dir "$data" >"$log" 2>&1 &
pid=$!

wid=""
for _ in $(seq 150); do
    wid=$(xdotool search --name '^Orvel$' 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && grep -q "battle scene:" "$log" && break
    kill -0 "$pid" 2>/dev/null || fail "the game exited early"
    sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared"
grep -q "battle scene:" "$log" || fail "the battle scene was not reached"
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

"$closer" "$wid" || fail "could not ask the window to close"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not quit when its window was closed"
set +e
wait "$pid"
rc=$?
set -e
pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"

taps=$(value taps) kills=$(value zakoKill)
echo "saved: $taps taps, $kills kills"
[ "$taps" -eq "$clicks" ] || fail "expected $clicks taps saved, found $taps"
[ "$kills" -ge 1 ] || fail "the clicks killed no monster"
echo "window run ok"
