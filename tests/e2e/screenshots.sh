#!/usr/bin/env bash
# Headless screenshots of the loading screen, a fight, a boss with its timer and a world
# change. The PNGs stay in the work directory for a look.
set -euo pipefail
orvel=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"

run() {  # name, prepare flags..., then the script on stdin
    local name=$1; shift
    "$tool" "$work/$name" prepare "$@"
    cat > "$work/$name.txt"
    "$orvel" --headless --seed 3 --data-dir "$work/$name" --script "$work/$name.txt" \
        2> "$work/$name.log"
}

run loading <<SCRIPT
1.6 screenshot $work/loading.png
SCRIPT
run fight <<SCRIPT
6 tap 450 600 30 0.1
8 screenshot $work/fight.png
SCRIPT
run boss --area 2 --stage 9 <<SCRIPT
6 tap 450 600 10 0.1
8 screenshot $work/boss.png
SCRIPT
run world --area 4 --stage 9 --level 3000 <<SCRIPT
6 tap 450 600 40 0.1
7.5 screenshot $work/world_flash.png
9.7 screenshot $work/world_cutin.png
14 screenshot $work/world_after.png
SCRIPT

for shot in loading fight boss world_flash world_cutin world_after; do
    f=$work/$shot.png
    [ -s "$f" ] || { echo "missing $f"; exit 1; }
done
"$tool" "$work/world" show | grep -q '^area=5$' || { echo "the world change did not reach area 5"; exit 1; }
# Different scenes make different pictures.
[ "$(md5sum < "$work/loading.png")" != "$(md5sum < "$work/fight.png")" ]
[ "$(md5sum < "$work/fight.png")" != "$(md5sum < "$work/boss.png")" ]
echo "screenshots in $work"
