#!/usr/bin/env bash
# The save through the desktop game's flags and the files beside it: export and import as
# text, bad data folders, a save overwritten with garbage (the newest backup comes back
# and a window says so, once), a save on a full disk (a small tmpfs) and in a folder the
# game cannot write (run as another user): the old save stays, the window tells the
# player and the run exits 3. The last two need root; without it they are left out.
#   save_safety.sh ORVEL TOOL WORK
set -euo pipefail
orvel=$1 tool=$2 work=$3
export LANG=C LC_ALL=C LC_MESSAGES=C LANGUAGE=
mounted=""
cleanup() { [ -z "$mounted" ] || umount "$mounted" 2> /dev/null || true; }
trap cleanup EXIT
[ -d "$work/full" ] && umount "$work/full" 2> /dev/null || true
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
rows() { "$tool" "$1" rows | grep -v '^_lastSaveTime='; }
# A headless run with two trips to the background (a save each, the first before the
# battle scene, the second after some taps) and the quit (another save); the extra line
# runs at 8 s, when a window about the save is on screen.
play() {  # data dir, log, extra script line
    local data=$1 log=$2 extra=$3
    printf '1 background\n2 foreground\n3 tap 450 600 20 0.1\n6 background\n7 foreground\n%s\n9 quit\n' \
        "$extra" > "$log.script"
    "$orvel" --headless --seed 3 --data-dir "$data" --script "$log.script" 2> "$log"
}

# --- Export and import as text -------------------------------------------------------------
"$tool" "$work/a" prepare --area 5 --stage 2 --level 77 --coins 123456 2> "$work/prepare.log"
"$orvel" --data-dir "$work/a" --export-save "$work/a.txt" > "$work/export.out" 2>&1 ||
    fail "the export failed: $(cat "$work/export.out")"
grep -q "characters" "$work/export.out" || fail "the export said: $(cat "$work/export.out")"
"$tool" "$work/b" prepare --level 3 2>> "$work/prepare.log"
"$orvel" --data-dir "$work/b" --import-save "$work/a.txt" > "$work/import.out" 2>&1 ||
    fail "the import failed: $(cat "$work/import.out")"
grep -q "area 6, hero level 77, 123456 coins" "$work/import.out" ||
    fail "the import showed: $(cat "$work/import.out")"
[ "$(rows "$work/a")" = "$(rows "$work/b")" ] || fail "the imported save differs from the exported one"
backup=$(ls "$work/b/backups/"save-*.sqlite | head -1)
mkdir -p "$work/b-backup" && cp "$backup" "$work/b-backup/data.sqlite"
"$tool" "$work/b-backup" rows | grep -x "_playerLv=3" > /dev/null || fail "the save before the import is not backed up"

# Garbage, a file that is no save and nothing at all change nothing.
before=$(sha256sum < "$work/b/data.sqlite")
printf 'not a save at all' > "$work/garbage.txt"
head -c 3000 /dev/urandom | base64 -w0 > "$work/random.txt"
: > "$work/empty.txt"
for bad in garbage random empty missing; do
    if "$orvel" --data-dir "$work/b" --import-save "$work/$bad.txt" > "$work/$bad.out" 2>&1; then
        fail "importing $bad succeeded"
    fi
    [ "$(sha256sum < "$work/b/data.sqlite")" = "$before" ] || fail "importing $bad changed the save"
done

# --- Bad data folders: one line each, in plain words --------------------------------------
: > "$work/a-file"
check_folder() {  # expected text, then the flags
    local want=$1
    shift
    if "$orvel" --headless --frames 1 "$@" > "$work/folder.out" 2>&1; then fail "$* started"; fi
    [ "$(grep -c . "$work/folder.out")" = 1 ] || fail "$* printed: $(cat "$work/folder.out")"
    grep -q "$want" "$work/folder.out" || fail "$* printed: $(cat "$work/folder.out")"
}
check_folder "needs a folder" --data-dir ""
check_folder "is a file, not a folder" --data-dir "$work/a-file"
check_folder "part of its path is a file" --data-dir "$work/a-file/save"

# A folder relative to the working folder: a fresh start, and a save with its settings,
# log no error; the settings read back and the export finds the save.
"$tool" "$work/rel/p" prepare --area 3 --level 30 2>> "$work/prepare.log"
[ -s "$work/rel/p/settings.txt" ] || fail "the prepared save has no settings"
(
    cd "$work"
    play rel/d rel1.log "8 tap 450 600 1 0.1" && play rel/p rel2.log "8 tap 450 600 1 0.1" &&
        "$orvel" --data-dir rel/p --export-save rel.txt > /dev/null
) || fail "a run in a relative folder failed"
if grep -h "\[orvel E\]" "$work/rel1.log" "$work/rel2.log"; then fail "errors in a relative folder"; fi

# --- A save overwritten with garbage: the newest backup comes back --------------------------
"$tool" "$work/c" prepare --area 9 --level 55 2>> "$work/prepare.log"
play "$work/c" "$work/c1.log" "8 tap 450 600 1 0.1" || fail "the first run of c failed"
ls "$work/c/backups/"save-*.sqlite > /dev/null || fail "no backup after the first save"
# The newest backup as a save of its own, to compare with what comes back.
mkdir -p "$work/c-backup"
cp "$(ls "$work/c/backups/"save-*.sqlite | tail -1)" "$work/c-backup/data.sqlite"
progress() { rows "$1" | grep -E '^_(playerLv|area|maxArea|tutorialState|startNum)='; }
head -c 20000 /dev/urandom > "$work/c/data.sqlite"
play "$work/c" "$work/c2.log" "8 screenshot $work/restore.png" || fail "the run after the damage failed"
grep -q "the backup of .* is restored" "$work/c2.log" || fail "no restore logged"
grep -q "save notice: a backup was restored" "$work/c2.log" || fail "the player was not told"
[ -s "$work/restore.png" ] || fail "no picture of the restore window"
ls "$work/c/"data.sqlite.damaged-* > /dev/null || fail "the broken file was not kept aside"
[ "$(progress "$work/c")" = "$(progress "$work/c-backup")" ] || fail "the restored save is not the backup's"
grep -x "_playerLv=55" <(progress "$work/c") > /dev/null || fail "the restored save lost its level"
play "$work/c" "$work/c3.log" "8 tap 450 600 1 0.1" || fail "the third run failed"
if grep -q "save notice" "$work/c3.log"; then fail "the window came again"; fi

# --- Saves that cannot be written ------------------------------------------------------------
if [ "$(id -u)" != 0 ]; then
    echo "save safety ok (not root: the full disk and the read-only folder were left out)"
    exit 0
fi

# A full disk: the run plays on, the old save stays, the player is told and the run exits 3.
mkdir -p "$work/full"
if mount -t tmpfs -o size=512k tmpfs "$work/full" 2> "$work/mount.log"; then
    mounted=$work/full
    "$tool" "$work/full/d" prepare --area 4 --level 40 2>> "$work/prepare.log"
    dd if=/dev/zero of="$work/full/filler" bs=4k 2> /dev/null || true
    dd if=/dev/zero of="$work/full/filler2" bs=1 2> /dev/null || true
    saved=$(rows "$work/full/d")
    # A second later every save of the run changes a row (its time), so each must fail:
    # a save within the same second as the prepared one writes no page and rightly succeeds.
    sleep 1.1
    status=0
    play "$work/full/d" "$work/full.log" "8 screenshot $work/not_saving.png" || status=$?
    [ "$status" = 3 ] || fail "a run whose saves failed exited $status"
    [ "$(grep -c "nothing of this save is kept" "$work/full.log")" = 3 ] ||
        fail "not every save of the run failed: $(grep "save" "$work/full.log")"
    grep -q "save notice: progress is not being saved" "$work/full.log" || fail "the player was not told"
    [ -s "$work/not_saving.png" ] || fail "no picture of the window"
    [ "$(grep -c "save notice" "$work/full.log")" = 1 ] || fail "told more than once"
    [ "$(rows "$work/full/d")" = "$saved" ] || fail "the save changed on a full disk"
    rm "$work/full/filler" "$work/full/filler2"
    play "$work/full/d" "$work/full2.log" "8 tap 450 600 1 0.1" || fail "saving again failed"
    umount "$work/full" && mounted=""
else
    echo "no tmpfs here ($(cat "$work/mount.log")); the full disk was left out"
fi

# A folder and save of another user's, read-only to the game.
if command -v setpriv > /dev/null; then
    "$tool" "$work/ro" prepare --area 2 --level 20 2>> "$work/prepare.log"
    chmod 755 "$work/ro" && chmod 644 "$work/ro/data.sqlite"
    saved=$(rows "$work/ro")
    status=0
    setpriv --reuid=65534 --regid=65534 --clear-groups \
        "$orvel" --headless --seed 3 --data-dir "$work/ro" --script "$work/c3.log.script" \
        2> "$work/ro.log" || status=$?
    [ "$status" = 3 ] || fail "a run in a read-only folder exited $status"
    grep -q "cannot be written" "$work/ro.log" || fail "no word of the read-only folder"
    [ "$(rows "$work/ro")" = "$saved" ] || fail "the read-only save changed"
fi
echo "save safety ok"
