#!/usr/bin/env bash
# Each carried locale headless: the first story page of a new game, a boss fight and its
# cut-in, the hero, mercenary and relic tabs, the story book, the relic rows, help and
# draw windows, every row of the mercenary, hero and relic lists and of the story book
# and every page of the casino's help (scrolled by drags), a relic and an avatar drawn,
# the mercenary help, the shop, the trophies, the avatar screen, the casino's bet, the
# prestige, statistics, login bonus and double coin windows, the goddess's window, the
# desktop's advertisement (running and run) and quit windows, one PNG each in
# <work>/<locale>/ for a look. No run logs an error or a missing text, and the screens
# differ between locales (their words are not the same).
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"

# Design coordinates (768 x 1024, y up): a story page's next button 628,224; footer
# hero 174,94, mercenary 314,94, relic 454,94; a story's close cross 707,936; the gear
# button 728,989 and in the settings window statistics 224,492; the login bonus 49,844;
# on an open tab its help button 193,534 and the relic draw 574,533; the relic help's
# close cross 599,792; the draw windows' yes 515,306; on the avatar screen (the hero
# tab's 574,532) its draw 422,732; the goddess window's watch button 384,282; the double
# coin cat 650,515 (it walks in after 5 s); on the hero tab the story book 194,534 and
# the rewind row's button 497,324 (its help story first).
# run: locale, name, prepare flags..., then the script on stdin; $rows (save rows to set
# after the prepare), $seed and $settings (lines for settings.txt) when given.
run() {
    local locale=$1 name=$2; shift 2
    local dir=$work/$locale/$name
    mkdir -p "$dir"
    if [ "$#" -gt 0 ]; then "$tool" "$dir" prepare "$@"; fi
    # shellcheck disable=SC2086
    if [ -n "${rows:-}" ]; then "$tool" "$dir" set $rows; fi
    if [ -n "${settings:-}" ]; then printf '%b' "$settings" >> "$dir/settings.txt"; fi
    cat > "$dir.txt"
    "$orvel" --headless --seed "${seed:-3}" --locale "$locale" --data-dir "$dir" \
        --script "$dir.txt" 2> "$dir.log"
    if grep -E '^\[orvel [EW]\]' "$dir.log"; then
        echo "$locale/$name logged the lines above"
        exit 1
    fi
}

# pages: name, first, last, travel, start. Script lines that scroll the list under the
# finger's path at 384,250 a page at a time: a shot <name>_0.png where it stands, then
# for each page a one-second drag of <travel> units (the list glides on a quarter of it)
# and a shot <name>_<k>.png once it rests, up to <last>, whose drags are quick flicks to
# the list's end. A page takes 2.5 s.
pages() {
    local name=$1 first=$2 last=$3 travel=$4 t=$5 k
    echo "$t screenshot $out/${name}_0.png"
    for k in $(seq "$first" "$last"); do
        if [ "$k" -lt "$last" ]; then
            echo "$t drag 384 250 384 $((250 + travel)) 1"
        else
            echo "$t drag 384 250 384 650 0.1"
            echo "$(echo "$t + 0.4" | bc) drag 384 250 384 650 0.1"
        fi
        t=$(echo "$t + 2.4" | bc)
        echo "$t screenshot $out/${name}_$k.png"
        t=$(echo "$t + 0.1" | bc)
    done
}

# The goddess flies in when her cooldown ran out long ago ("Box" in the settings) and her
# first tap's help was seen; a net of taps across her path catches her. She comes at the
# wall clock's first new second after the load, which a headless run (about 200 game
# seconds a real one) often passes only after the net, and what she gives is drawn at
# random: on an idle machine about one run in six offers her window. The seeds are tried
# in turn until one does (a run takes about 0.3 s); its watch button starts the
# advertisement.
goddess() {  # locale
    local locale=$1 out=$work/$1
    for s in $(seq 1 200); do
        rm -rf "$work/$locale/goddess"
        rows="_help_9 1" settings='Box\t1\n' seed=$s run "$locale" goddess --level 40 \
            --coins 20000 <<SCRIPT
$(for x in $(seq 100 50 700); do for y in $(seq 720 40 940); do echo "12 tap $x $y"; done; done)
13.5 screenshot $out/goddess.png
14 tap 384 282
15 screenshot $out/advert.png
21 screenshot $out/advert_done.png
21.5 quit
SCRIPT
        grep -q "edition: request KivADOKBox" "$work/$locale/goddess.log" && return 0
    done
    echo "$locale: the goddess never offered her window"
    exit 1
}

for locale in zh-tw en ja; do
    out=$work/$locale
    run "$locale" story <<SCRIPT
3 screenshot $out/story_0.png
3.5 tap 628 224
4.5 tap 628 224
5.5 tap 628 224
6.5 screenshot $out/story_3.png
7 quit
SCRIPT
    run "$locale" boss --area 2 --stage 9 <<SCRIPT
6 tap 450 600 10 0.1
8 screenshot $out/boss.png
8.5 quit
SCRIPT
    run "$locale" world --area 4 --stage 9 --level 3000 <<SCRIPT
6 tap 450 600 40 0.1
9.7 screenshot $out/cutin.png
10 quit
SCRIPT
    run "$locale" tabs --level 25 --coins 3000000000 --skills 3 <<SCRIPT
6 tap 174 94
7 screenshot $out/hero_tab.png
7.5 tap 174 94
8 tap 314 94
9 screenshot $out/mercenary_tab.png
9.5 tap 314 94
10 tap 454 94
11 screenshot $out/relic_tab.png
12 tap 707 936
13 screenshot $out/relic_tab_after_help.png
14 quit
SCRIPT
    run "$locale" shop --level 40 --coins 20000 --diamonds 100 <<SCRIPT
6 tap 594 94
7 screenshot $out/shop.png
7.5 quit
SCRIPT
    run "$locale" side --level 40 --coins 20000 --diamonds 200 <<SCRIPT
6 tap 658 989
7 tap 707 936
7.6 screenshot $out/achievements.png
8 key back
9 tap 174 94
9.5 tap 574 532
10.5 tap 707 936
11.5 screenshot $out/avatars.png
12 quit
SCRIPT
    # A bet placed (MAX, OK) lets the header's help through; its page is shot in four
    # scrolls.
    rows="_casinoTicket 5" run "$locale" casino --level 40 --coins 20000 <<SCRIPT
6 tap 583 989
7 tap 707 936
8 screenshot $out/casino.png
8.2 tap 548 566
8.4 tap 509 333
8.7 tap 728 994
$(pages casino_help 1 4 400 10)
20.5 quit
SCRIPT
    run "$locale" window --level 25 <<SCRIPT
6 tap 728 989
7 screenshot $out/settings.png
7.5 tap 224 492
8.5 screenshot $out/statistics.png
9 quit
SCRIPT
    run "$locale" login --level 40 --coins 20000 <<SCRIPT
6 tap 49 844
8 screenshot $out/login.png
8.5 quit
SCRIPT
    # Rows with the longest English and Japanese texts: a cooldown, a skip and a speed-up.
    rows="_relicLv_1 2 _relicLv_17 3 _relicLv_18 1 _crystal 5000" \
        run "$locale" relics --level 40 --diamonds 100 <<SCRIPT
6 tap 454 94
7 tap 707 936
8 screenshot $out/relic_rows.png
8.5 tap 193 534
9.5 screenshot $out/relic_help.png
10 tap 599 792
10.5 tap 574 533
11.5 screenshot $out/relic_draw.png
12 tap 515 306
15.5 screenshot $out/relic_drawn.png
16 quit
SCRIPT
    # Every mercenary hired, every relic owned and every skill learnt: each list scrolled
    # down a page at a time to its end.
    rows="$(for k in $(seq 0 12); do echo "_mercenaryLvs_$k 1"; done) \
$(for k in $(seq 0 22); do echo "_relicLv_$k 1"; done)" \
        run "$locale" scrolled --level 300 --coins 3000000000 --skills 7 --diamonds 100 <<SCRIPT
6 tap 314 94
7 tap 707 936
$(pages mercenary_list 1 4 240 7.5)
18 tap 314 94
18.5 tap 174 94
19 tap 707 936
$(pages hero_list 1 3 160 19.5)
27 tap 174 94
27.5 tap 454 94
28 tap 707 936
$(pages relic_list 1 7 240 29)
47 quit
SCRIPT
    run "$locale" avatar_draw --level 40 --coins 20000 --diamonds 400 <<SCRIPT
6 tap 174 94
6.5 tap 574 532
7.5 tap 707 936
8.5 tap 422 732
9.5 tap 515 305
14 screenshot $out/avatar_drawn.png
14.5 quit
SCRIPT
    run "$locale" mercenary_help --level 40 --coins 20000 <<SCRIPT
6 tap 314 94
7 tap 707 936
7.5 tap 193 534
8.5 screenshot $out/mercenary_help.png
9 quit
SCRIPT
    # The story book with every story seen (on 2026/01/04), its first rows, the middle
    # and the end.
    rows=$(for k in $(seq 0 37); do echo "_showStoryFiles_$k 1767500000"; done) \
        run "$locale" story_book --level 40 --coins 20000 <<SCRIPT
6 tap 174 94
7 tap 194 534
$(pages story_book 1 2 520 8)
14 quit
SCRIPT
    run "$locale" prestige --area 51 --level 300 --coins 20000 <<SCRIPT
6 tap 174 94
7 tap 497 324
8 tap 707 936
9 tap 497 324
10 screenshot $out/prestige.png
10.5 quit
SCRIPT
    run "$locale" double_coin --level 40 --coins 20000 <<SCRIPT
9 tap 650 515
10 screenshot $out/double_coin.png
10.5 quit
SCRIPT
    run "$locale" quit --level 40 <<SCRIPT
6 key back
7 screenshot $out/quit.png
7.5 quit
SCRIPT
    goddess "$locale"
done

for locale in zh-tw en ja; do
    for shot in story_0 story_3 boss cutin hero_tab mercenary_tab relic_tab settings statistics \
        shop achievements avatars casino login relic_rows relic_help relic_draw mercenary_help \
        double_coin quit goddess advert advert_done relic_drawn avatar_drawn prestige \
        story_book_{0..2} casino_help_{0..4} mercenary_list_{0..4} hero_list_{0..3} \
        relic_list_{0..7}; do
        [ -s "$work/$locale/$shot.png" ] || { echo "missing $locale/$shot.png"; exit 1; }
    done
done
for shot in story_0 hero_tab statistics shop achievements login relic_rows relic_help quit \
    goddess advert story_book_2 casino_help_0 mercenary_list_4 hero_list_3 relic_list_7; do
    [ "$(md5sum < "$work/zh-tw/$shot.png")" != "$(md5sum < "$work/en/$shot.png")" ]
    [ "$(md5sum < "$work/en/$shot.png")" != "$(md5sum < "$work/ja/$shot.png")" ]
done
echo "screenshots in $work/<locale>"
