#!/usr/bin/env bash
# The side features end to end on a prepared save. The achievements window (after its
# help story): claim the one reward ready. The settings window: flip every switch, open
# the statistics; a restart of the binary keeps every switch as flipped. The casino (after
# its help story): bet, win twice, cash out, leave.
# Screenshots stay in the work directory for a look.
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
data=$work/data
"$tool" "$data" prepare --level 40 --coins 20000

# Design coordinates (768 x 1024, y up): the trophy button 658,989; a story's close cross
# 707,936; the reward button of trophy 2 (coins earned, goal 10000) 531,427. The gear button 728,989; in the settings window
# SE 224,662, BGM 384,662, push 544,662, statistics 224,492, low-effects 384,492; the
# statistics window's close cross 624,867; the settings window's 624,832.
cat > "$work/settings.txt" <<SCRIPT
6 tap 658 989
7 tap 707 936
7.6 screenshot $work/achievements_before.png
8 tap 531 427
8.5 screenshot $work/achievements.png
9 key back
10 tap 728 989
10.5 screenshot $work/settings_before.png
11 tap 224 662
11.3 tap 384 662
11.6 tap 544 662
11.9 tap 384 492
12.2 screenshot $work/settings.png
12.5 tap 224 492
13 screenshot $work/statistics.png
13.3 tap 624 867
13.8 tap 624 832
14.5 quit
SCRIPT
"$orvel" --headless --seed 3 --data-dir "$data" --script "$work/settings.txt" 2> "$work/settings.log"

rows=$("$tool" "$data" rows)
row() {  # key, wanted value
    grep -qx "$1=$2" <<< "$rows" || { echo "the save has $(grep "^$1=" <<< "$rows"), wanted $1=$2"; exit 1; }
}
row _achievementLvs_2 1  # claimed
row _diamond 15          # its reward

store=$data/settings.txt
want() {  # key, wanted value
    grep -q "^$1.*$2\$" "$store" || { echo "settings store: wanted $1 = $2"; cat "$store"; exit 1; }
}
check_switches() {
    want key_se 0
    want key_sound 0
    want key_push 0
    want key_low_spec 1
}
check_switches
# A restart that only looks: the switches are read back as they were stored.
cat > "$work/restart.txt" <<SCRIPT
6 tap 728 989
6.5 screenshot $work/settings_restart.png
7 quit
SCRIPT
"$orvel" --headless --seed 4 --data-dir "$data" --script "$work/restart.txt" 2> "$work/restart.log"
check_switches
cmp -s "$work/settings.png" "$work/settings_restart.png" ||
    echo "note: the settings window after the restart differs in pixels from before"
for shot in achievements_before achievements settings_before settings statistics settings_restart; do
    [ -s "$work/$shot.png" ] || { echo "missing $work/$shot.png"; exit 1; }
done
[ "$(md5sum < "$work/settings_before.png")" != "$(md5sum < "$work/settings.png")" ]

# The casino. Its cards follow the seed, so the right guesses are found by replaying the
# same taps: the next card does not depend on the guess, and the game logs each pair
# ("casino: 8, then 5") at debug level. Design coordinates: the casino button 583,989;
# in the bet window +1/100 219,552 and OK 509,332; High 184,592, Low 584,592; after a
# win "continue" 524,592 and "cancel" 244,592; the result window's "cancel" 254,392.
cdata=$work/casino_data
at() { [ "$1" = H ] && echo "184 592" || echo "584 592"; }
guesses=(H H)
for attempt in 1 2 3; do
    rm -rf "$cdata"
    "$tool" "$cdata" prepare --level 40 --coins 20000
    "$tool" "$cdata" set _casinoTicket 3
    cat > "$work/casino.txt" <<SCRIPT
6 tap 583 989
7 tap 707 936
8 screenshot $work/casino_bet.png
8.2 tap 219 552
8.5 tap 509 332
9 screenshot $work/casino_game.png
9.5 tap $(at "${guesses[0]}")
10.5 screenshot $work/casino_win1.png
11 tap 524 592
12 tap $(at "${guesses[1]}")
12.5 screenshot $work/casino_win2.png
13 tap 244 592
13.5 screenshot $work/casino_result.png
14 tap 254 392
16 screenshot $work/casino_left.png
16.5 quit
SCRIPT
    ORVEL_LOG_LEVEL=debug "$orvel" --headless --seed 5 --data-dir "$cdata" --script "$work/casino.txt" \
        2> "$work/casino.log"
    mapfile -t pairs < <(sed -n 's/.*casino: \([0-9]*\), then \([0-9]*\).*/\1 \2/p' "$work/casino.log")
    changed=0
    for k in 0 1; do
        [ "$k" -lt "${#pairs[@]}" ] || break
        read -r a b <<< "${pairs[$k]}"
        right=L; [ "$b" -gt "$a" ] && right=H
        if [ "${guesses[$k]}" != "$right" ]; then guesses[$k]=$right; changed=1; break; fi
    done
    [ "$changed" = 0 ] && break
done
echo "casino guesses: ${guesses[*]} (pairs: ${pairs[*]})"
crows=$("$tool" "$cdata" rows)
crow() {
    grep -qx "$1=$2" <<< "$crows" || { echo "the casino save has $(grep "^$1=" <<< "$crows"), wanted $1=$2"; exit 1; }
}
crow _coin 20600        # 20000 - 200 + 200 x 4
crow _casinoTicket 2
crow _casinoWinNum 2
grep -q "casino: .*" "$work/casino.log"
for shot in casino_bet casino_game casino_win1 casino_win2 casino_result casino_left; do
    [ -s "$work/$shot.png" ] || { echo "missing $work/$shot.png"; exit 1; }
done
[ "$(md5sum < "$work/casino_result.png")" != "$(md5sum < "$work/casino_left.png")" ]
echo "side features run passed; screenshots in $work"
