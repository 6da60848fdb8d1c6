#!/usr/bin/env bash
# The rewarded videos in a real window under its own Xvfb: on the desktop each one is the
# edition's "advertisement" overlay. Each offer below is played through it on two data
# directories: closed before its end (nothing is paid) and watched to the end (the reward
# is paid and saved). The offers: the piggy bank's offline coins, the skill bar's reset,
# the double-coin cat, and the shop's free diamonds and automatic tapping (the last in a
# run of its own: its taps would earn coins). The overlay is grabbed as a PNG while it
# runs and once it has run.
#   window_videos.sh ORVEL SAVE_TOOL CLOSE_WINDOW GRAB_WINDOW WORK_DIR
set -euo pipefail
orvel=$1 tool=$2 closer=$3 grab=$4 work=$5
source "$(dirname "$0")/../scripts/window_run.sh"
in_own_xvfb "$0" "$@"

rm -rf "$work" && mkdir -p "$work"
data="" log=$work/log.txt pid=""
trap stop_game EXIT
row() { "$tool" "$data" rows | grep "^$1=" | cut -d= -f2; }
value() { "$tool" "$data" show | grep "^$1=" | cut -d= -f2; }
logged() { grep -c -- "$1" "$log" || true; }
wait_log() {  # a log line, and how many of it to wait for (default 1)
    for _ in $(seq 300); do
        [ "$(logged "$1")" -ge "${2:-1}" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game exited early"
        sleep 0.1
    done
    fail "the log never showed '$1'"
}
shots=0
shot() { "$grab" "$wid" "$work/$1.png" || fail "could not grab $1"; shots=$((shots + 1)); }
# 576 × 768 pixels show the 768 × 1024 design area at three quarters: design (x, y up)
# is window (x · 0.75, (1024 − y) · 0.75).
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

launch() {  # starts the game on $data, logging to $log, and finds its window
    "$orvel" --size 576x768 --data-dir "$data" >"$log" 2>&1 &
    pid=$!
    find_window "battle scene:" 600
}

# The advertisement logs its request, and its end once it has run its 5 s; its one button
# (design 384, 282) closes it early or, after the end, collects.
requests() { logged "edition: request $1"; }
offer() {  # request, then the clicks (x y pairs) that ask for it; retried until it is asked
    local request=$1 before
    shift
    before=$(requests "$request")
    for _ in 1 2 3 4 5; do
        local xy=("$@")
        while [ ${#xy[@]} -gt 0 ]; do
            click "${xy[0]}" "${xy[1]}"
            xy=("${xy[@]:2}")
            sleep 0.8
        done
        for _ in $(seq 30); do
            [ "$(requests "$request")" -gt "$before" ] && return 0
            sleep 0.1
        done
    done
    shot "missed-$request"
    fail "the clicks never asked for $request"
}
advert() {  # request, watch|close, screenshot name (or "")
    local ends closes
    ends=$(logged "edition: advertisement $1 ran to its end")
    closes=$(logged "edition: advertisement $1 closed before its end")
    sleep 1
    [ -z "$3" ] || shot "$3"
    if [ "$2" = watch ]; then
        wait_log "edition: advertisement $1 ran to its end" $((ends + 1))
        sleep 0.3
        [ -z "$3" ] || shot "$3-done"
        click 288 556
    else
        click 288 556
        wait_log "edition: advertisement $1 closed before its end" $((closes + 1))
    fi
    sleep 1
}
clean_log() {
    if grep -E '^\[orvel [EW]\]' "$log"; then fail "the run logged an error or warning"; fi
}

# Each data directory: the tutorial over, last saved five hours ago (the piggy bank holds
# the most it can, the same in every run), its help story already seen; the first skill
# learned and cooling down for ten minutes more.
prepare() {
    data=$work/$1 log=$work/$1.txt
    "$tool" "$data" prepare --level 40 --coins 20000 --skills 1 >/dev/null
    local saved
    saved=$("$tool" "$data" rows | grep '^_lastSaveTime=' | cut -d= -f2)
    cooling=$(($(date +%s) + 600))
    "$tool" "$data" set _lastSaveTime $((saved - 5 * 3600)) _help_1 1 _skillHealTimes_1 "$cooling"
}
# Design coordinates: the piggy bank 50,910 and its offer's watch button 514,397; the
# double-coin cat 647,524 (it comes 5 s after the start) and its watch button 514,322; the
# shop's footer button 594,94, its free-diamond button 384,534 and that offer's watch
# button 514,397; the automatic-tap row's button 579,352; the skill bar's reset 621,244.
pig() { offer KivADOKPig 38 85 385 470; }
cat2x() { offer KivADOK2xCoin 485 375 385 526; }
shop_diamonds() { offer KivADOKShopZS 288 367 385 470; }
shop_auto() { offer KivADOKAuto 434 504; }
skill_reset() { offer KivADOKSkillReset 466 585; }

# Every offer closed before the end: the piggy bank pays its coins once, not doubled;
# nothing else is paid, and no wait starts but the automatic tap's.
prepare closed
launch
sleep 2
pig && advert KivADOKPig close advert-pig
skill_reset && advert KivADOKSkillReset close ""
cat2x && advert KivADOK2xCoin close ""
click 445 697  # the shop tab
sleep 1
shop_diamonds && advert KivADOKShopZS close ""
shop_auto && advert KivADOKAuto close advert-auto
sleep 2
close_window
clean_log
pigCoins=$(($(value coin) - 20000))
[ "$pigCoins" -gt 0 ] || fail "the piggy bank paid nothing when its video was closed"
[ "$(value diamond)" = 0 ] || fail "closed early, the shop paid $(value diamond) diamonds"
[ "$(row _movieDiamondWaitTime)" = 0 ] || fail "closed early, the free-diamond wait started"
[ "$(row _coin2xTime)" = 0 ] || fail "closed early, the double coins started"
[ "$(value taps)" = 0 ] || fail "closed early, the automatic taps ran ($(value taps) taps)"
[ "$(row _skillHealTimes_1)" = "$cooling" ] || fail "closed early, the skill reset ended the wait"
[ "$(row _skillResetHealTimes)" = 0 ] || fail "closed early, the skill reset began to recharge"

# Every offer watched to the end: the piggy bank's coins doubled, the double coins
# started, six diamonds and the free-diamond wait.
prepare watched
launch
sleep 2
pig && advert KivADOKPig watch ""
skill_reset && advert KivADOKSkillReset watch advert-skill-reset
cat2x && advert KivADOK2xCoin watch advert-2x
click 445 697
sleep 1
shop_diamonds && advert KivADOKShopZS watch advert-diamonds
sleep 2
close_window
clean_log
[ "$(($(value coin) - 20000))" = $((2 * pigCoins)) ] ||
    fail "watched, the piggy bank paid $(($(value coin) - 20000)) coins, not twice $pigCoins"
[ "$(value diamond)" = 6 ] || fail "watched, the shop paid $(value diamond) diamonds, not 6"
[ "$(row _movieDiamondWaitTime)" -gt 0 ] || fail "watched, no free-diamond wait started"
[ "$(row _coin2xTime)" -gt 0 ] || fail "watched, the double coins did not start"
[ "$(row _skillHealTimes_1)" = 0 ] || fail "watched, the skill reset left the skill cooling"
[ "$(row _skillResetHealTimes)" -gt 0 ] || fail "watched, the skill reset did not recharge"

# The automatic taps watched to the end: the hero taps by itself.
prepare auto
launch
click 445 697
sleep 1
shop_auto && advert KivADOKAuto watch ""
sleep 2
close_window
clean_log
[ "$(value taps)" -gt 0 ] || fail "watched, the automatic taps did not run"

echo "window videos ok (piggy bank $pigCoins coins, doubled when watched); $shots screenshots in $work"
