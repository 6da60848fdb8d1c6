#!/usr/bin/env bash
# CPU of the window build while the player does nothing: a prepared save (tutorial over,
# area 31, hero level 300), the game's window on the X display in $DISPLAY, one footer tab
# opened (hero, mercenary) or none, then SECONDS of frames measured from /proc/PID/stat
# and per thread from /proc/PID/task/*/stat. Prints the CPU per frame at 60 frames a
# second (the loop's pace: it sleeps until the next frame is due) and each thread that
# used any CPU.
#   scripts/idle-cpu.sh ORVEL SAVE_TOOL none|hero|mercenary [SECONDS]
set -euo pipefail
orvel=$1 tool=$2 tab=$3 seconds=${4:-60}
[ -n "${DISPLAY:-}" ] || { echo "idle-cpu.sh: no DISPLAY"; exit 1; }
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
ticks() { awk '{print $14 + $15}' "$1"; }
hz=$(getconf CLK_TCK)

"$tool" "$work/d" prepare --area 30 --level 300 --coins 1000000 --diamonds 100 >/dev/null 2>&1
"$orvel" --size 576x768 --data-dir "$work/d" >"$work/log" 2>&1 &
pid=$!
sleep 9
wid=$(xdotool search --pid "$pid" --name '^Orvel$' 2>/dev/null | head -n1 || true)
[ -n "$wid" ] || { echo "idle-cpu.sh: no window"; cat "$work/log"; exit 1; }
# The footer's hero and mercenary buttons (design 174, 94 and 314, 94).
case $tab in
    hero) xdotool mousemove --window "$wid" 130 697 click 1 ;;
    mercenary) xdotool mousemove --window "$wid" 235 697 click 1 ;;
    none) ;;
    *) echo "idle-cpu.sh: no tab $tab"; exit 2 ;;
esac
sleep 3
declare -A before
for t in /proc/$pid/task/*; do before[$t]=$(ticks "$t/stat"); done
total=$(ticks "/proc/$pid/stat")
start=$(date +%s.%N)
sleep "$seconds"
used=$(($(ticks "/proc/$pid/stat") - total))
elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')
echo "$tab: $(awk -v t="$used" -v hz="$hz" -v s="$elapsed" \
    'BEGIN {printf "%.2f ms of CPU per frame at 60 a second, %.1f %% of a core over %.1f s", t / hz * 1000 / (s * 60), t / hz / s * 100, s}'),"
echo "  $(ls "/proc/$pid/task" | wc -l) threads, of which used CPU:"
for t in /proc/$pid/task/*; do
    d=$(($(ticks "$t/stat") - ${before[$t]:-0}))
    [ "$d" -gt 0 ] && echo "    $(cat "$t/comm"): $(awk -v t="$d" -v hz="$hz" 'BEGIN {printf "%.2f s", t / hz}')"
done
grep -h "renderer:" "$work/log" || true
grep -h "\[orvel E\]" "$work/log" || true
