#!/usr/bin/env bash
# Resident memory and CPU of the window build after SECONDS of play: RUNS games one after
# another (a window that loses the focus goes to the background) on the X display in
# $DISPLAY, each on a prepared save (tutorial over, area 13), tapping the monster twice a
# second. Prints one line per run and the medians. Extra environment (for example
# SDL_RENDER_DRIVER=software) goes to the game; SMAPS=FILE keeps the last run's
# /proc/PID/smaps there.
#   scripts/rss.sh ORVEL SAVE_TOOL SECONDS [RUNS]
set -euo pipefail
orvel=$1 tool=$2 seconds=$3 runs=${4:-3}
[ -n "${DISPLAY:-}" ] || { echo "rss.sh: no DISPLAY"; exit 1; }
[ "$seconds" -ge 30 ] || { echo "rss.sh: SECONDS is at least 30"; exit 1; }
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

rows=()
for i in $(seq "$runs"); do
    "$tool" "$work/d$i" prepare --area 12 --level 120 >/dev/null 2>&1
    "$orvel" --size 576x768 --data-dir "$work/d$i" >"$work/log$i" 2>&1 &
    pid=$!
    start=$(date +%s)
    sleep 8
    wid=$(xdotool search --pid "$pid" --name '^Orvel$' 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] || { echo "rss.sh: no window"; cat "$work/log$i"; exit 1; }
    # Taps on the monster (design 510, 630 is window 382, 296) until the last ten seconds,
    # which measure the CPU of 600 frames at 60 a second.
    while [ $(($(date +%s) - start)) -lt $((seconds - 10)) ]; do
        xdotool mousemove --window "$wid" 382 296 click 1 2>/dev/null || true
        sleep 0.5
    done
    before=$(ticks "$pid")
    sleep 10
    cpu=$(($(ticks "$pid") - before))
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    anon=$(awk '/^RssAnon/ {print $2}' "/proc/$pid/status")
    file=$(awk '/^RssFile/ {print $2}' "/proc/$pid/status")
    ms=$(awk -v t="$cpu" -v hz="$hz" 'BEGIN {printf "%.2f", t / hz * 1000 / 600}')
    threads=$(ls "/proc/$pid/task" | wc -l)
    [ -n "${SMAPS:-}" ] && cat "/proc/$pid/smaps" >"$SMAPS"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    echo "run $i: VmRSS $((rss / 1024)) MB (anon $((anon / 1024)), file $((file / 1024)))," \
        "CPU $ms ms per frame, $threads threads"
    rows+=("$rss $ms")
done
grep -h "renderer:\|pictures:" "$work/log1" || true
printf '%s\n' "${rows[@]}" | sort -n |
    awk '{r[NR]=$1} END {printf "median VmRSS %d MB\n", r[int((NR+1)/2)]/1024}'
printf '%s\n' "${rows[@]}" | sort -k2 -n |
    awk '{c[NR]=$2} END {printf "median CPU %s ms per frame\n", c[int((NR+1)/2)]}'
