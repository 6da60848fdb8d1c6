#!/usr/bin/env bash
# Fixed-seed headless runs on prepared saves, then every row of each save sorted by key:
# the same build gives the same rows, so a change that must not alter the game is checked
# against the rows of the build before it.
#   save_rows.sh ORVEL TOOL WORK [EXPECTED]
# writes WORK/rows.txt; with EXPECTED, fails when the rows differ from that file. The one
# row that holds the wall-clock time of the run, "_lastSaveTime", is written as "<time>".
set -euo pipefail
orvel=$1 tool=$2 work=$3 expected=${4:-}
# The language a new save takes comes from the system's locale: one for every machine.
export LANG=C LC_ALL=C LC_MESSAGES=C LANGUAGE=
rm -rf "$work" && mkdir -p "$work"

run() {  # name, then the script on stdin; the save of WORK/name must be prepared
    local name=$1
    cat > "$work/$name.txt"
    "$orvel" --headless --seed 5 --data-dir "$work/$name" --script "$work/$name.txt" \
        2> "$work/$name.log"
    echo "# $name" >> "$work/rows.txt"
    "$tool" "$work/$name" rows | sed -E 's/^_lastSaveTime=.*/_lastSaveTime=<time>/' \
        >> "$work/rows.txt"
}

# Taps through a few stages and bosses, a trip to the background and back, more taps,
# then the save on the way out.
"$tool" "$work/early" prepare --area 3 --stage 4 --level 30 --coins 2000 2> "$work/prepare.log"
run early <<'SCRIPT'
6 tap 450 600 400 0.1
47 background
48 foreground
50 tap 450 600 300 0.1
81 quit
SCRIPT

# Hired mercenaries with armors and passive skills, relics, skill levels, avatars,
# achievements, diamonds and crystals, every help page seen, and a last save long ago
# (three hours of offline earnings at the start).
"$tool" "$work/later" prepare --area 12 --stage 2 --level 150 --coins 123456789 \
    2>> "$work/prepare.log"
help=()
for i in $(seq 0 11); do help+=("_help_$i" 1); done
"$tool" "$work/later" set "${help[@]}" \
    _mercenaryLvs_0 120 _mercenaryLvs_1 85 _mercenaryLvs_2 40 _mercenaryLvs_5 12 \
    _mercenaryArmorNo_0 2 _mercenaryArmorLv_2 3 _mercenaryArmorLv_6 1 \
    _mercenaryPassiveSkills_0 4 _mercenaryPassiveSkills_1 2 \
    _relicLv_0 3 _relicLv_5 2 _relicLv_12 1 _relicLv_16 2 _relicLv_19 1 \
    _skillLvs_0 4 _skillLvs_1 2 _skillLvs_2 1 \
    _hasAvatarNo0_3 1 _hasAvatarNo1_7 1 _hasAvatarNo2_2 1 _avatarNo_0 3 _avatarNo_1 7 \
    _achievementLvs_0 2 _achievementLvs_4 1 _diamond 250 _totalDiamond 400 _crystal 35 \
    _crystalSeed 6 _casinoTicket 2 _totalPrestigeNum 1 _lastSaveTime 1000000000
run later <<'SCRIPT'
6 tap 450 600 300 0.1
37 background
38 foreground
40 tap 450 600 200 0.1
61 key back
62 quit
SCRIPT

echo "$(grep -vc '^#' "$work/rows.txt") rows in $work/rows.txt"
if [ -n "$expected" ]; then
    diff -u "$expected" "$work/rows.txt" || { echo "the save rows changed"; exit 1; }
    echo "save rows as expected"
fi
