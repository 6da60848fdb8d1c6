#!/usr/bin/env bash
# Each carried locale headless: the first story page of a new game, a boss fight and its
# cut-in, the hero, mercenary and relic tabs, the shop, the trophies, the avatar screen,
# the casino's bet, the statistics and the login bonus windows, one PNG each in
# <work>/<locale>/ for a look. No run logs an error or a missing text, and the screens
# differ between locales (their words are not the same).
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"

# Design coordinates (768 x 1024, y up): a story page's next button 628,224; footer
# hero 174,94, mercenary 314,94, relic 454,94; a story's close cross 707,936; the gear
# button 728,989 and in the settings window statistics 224,492; the login bonus 49,844.
run() {  # locale, name, prepare flags..., then the script on stdin
    local locale=$1 name=$2; shift 2
    local dir=$work/$locale/$name
    mkdir -p "$dir"
    if [ "$#" -gt 0 ]; then "$tool" "$dir" prepare "$@"; fi
    cat > "$dir.txt"
    "$orvel" --headless --seed 3 --locale "$locale" --data-dir "$dir" --script "$dir.txt" \
        2> "$dir.log"
    if grep -E '^\[orvel [EW]\]' "$dir.log"; then
        echo "$locale/$name logged the lines above"
        exit 1
    fi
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
    run "$locale" casino --level 40 --coins 20000 <<SCRIPT
6 tap 583 989
7 tap 707 936
8 screenshot $out/casino.png
8.5 quit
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
done

for locale in zh-tw en ja; do
    for shot in story_0 story_3 boss cutin hero_tab mercenary_tab relic_tab settings statistics \
        shop achievements avatars casino login; do
        [ -s "$work/$locale/$shot.png" ] || { echo "missing $locale/$shot.png"; exit 1; }
    done
done
for shot in story_0 hero_tab statistics shop achievements login; do
    [ "$(md5sum < "$work/zh-tw/$shot.png")" != "$(md5sum < "$work/en/$shot.png")" ]
    [ "$(md5sum < "$work/en/$shot.png")" != "$(md5sum < "$work/ja/$shot.png")" ]
done
echo "screenshots in $work/<locale>"
