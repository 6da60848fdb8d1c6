# Sourced by the scripts that drive the game in a real window with xdotool. They call
# `in_own_xvfb "$0" "$@"` first, set `log` to the game's log file and `pid` to the game's
# process once started; the helpers below read them.

# Runs the calling script again under an Xvfb of its own, then stops it. The server picks
# a free display itself (-displayfd), so runs started side by side never share one.
in_own_xvfb() {
    [ -n "${ORVEL_IN_XVFB:-}" ] && return 0
    local t dir xvfb rc _
    for t in Xvfb xdotool; do
        command -v "$t" >/dev/null || { echo "missing $t (scripts/packages.txt)"; exit 1; }
    done
    dir=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.txt" &
    xvfb=$!
    for _ in $(seq 300); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb did not start"; cat "$dir/xvfb.txt"; kill "$xvfb" 2>/dev/null; exit 1
    fi
    set +e
    DISPLAY=":$(head -n1 "$dir/display")" ORVEL_IN_XVFB=1 bash "$@"
    rc=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$dir"
    exit "$rc"
}

export SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*"
    echo "--- game log ---"
    cat "$log" || true
    exit 1
}

# For the exit trap: a game still running is ended.
stop_game() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; }

# Sets `wid` to the window of the game ($pid) once it is there and the log has a line
# matching $1; gives up after $2 tenths of a second or when the game exits.
find_window() {
    wid=""
    local _
    for _ in $(seq "$2"); do
        wid=$(xdotool search --all --pid "$pid" --name '^Orvel$' 2>/dev/null | head -n1 || true)
        [ -n "$wid" ] && grep -q "$1" "$log" && break
        kill -0 "$pid" 2>/dev/null || fail "the game exited early"
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no window appeared"
}

# Waits up to $2 tenths of a second for the game to quit (what made it quit is $1, for the
# message) and wants exit code 0.
wait_for_exit() {
    local _ rc
    for _ in $(seq "$2"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then fail "the game did not quit $1"; fi
    set +e
    wait "$pid"
    rc=$?
    set -e
    pid=""
    [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# Closes the window as the player would (through the close-window tool $closer) and waits
# for a clean exit.
close_window() {
    "$closer" "$wid" || fail "could not ask the window to close"
    wait_for_exit "when its window was closed" 300  # a loaded machine takes its time
}
