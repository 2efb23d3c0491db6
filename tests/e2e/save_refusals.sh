#!/usr/bin/env bash
# A save folder prepared by hand, the real game started on it: a save of a newer build or one that
# cannot be read stops the start (status 2, a message naming the file, the folder untouched); a
# damaged save never wins over the backup and is kept as savegame.bad; a savegame.tmp that is the
# only copy becomes the backup and is never lost.
source "$(dirname "$0")/lib.sh"

HOME_DIR="$WORK/home"
SAVE="$HOME_DIR/save"
run_park() {
  set +e
  play --home "$HOME_DIR" --park --frames 5 >out.txt 2>err.txt
  status=$?
  set -e
}
# Every name and the bytes of every file of the save folder.
folder() { (cd "$SAVE" && find . | sort && find . -type f | sort | xargs -r sha256sum); }
# What stays put of the park's objects: type, uid, id and tiles.
park() { "$GAME" save dump "$1" | sed -n 's/^  object [0-9]*: \([a-z ]*"[a-z_]*" id [0-9]*\).*tiles:\(.*\)/\1\2/p'; }
# The offset of a chunk in the dump of the file.
offset() { "$GAME" save dump "$1" | sed -n "s/^chunk [0-9]* \"$2\" offset \([0-9]*\) .*/\1/p"; }
patch_at() { printf "$2" | dd of="$3" bs=1 seek="$1" conv=notrunc status=none; }

play --home "$HOME_DIR" --park --sample-park --frames 5 2>err.txt || fail "the first run failed: $(tail -3 err.txt)"
run_park
[ "$status" = 0 ] || fail "the second run exited $status: $(tail -3 err.txt)"
cp "$SAVE/savegame.dat" good.dat
park good.dat > good_park.txt
[ "$(wc -l < good_park.txt)" -ge 5 ] || fail "the sample park was not saved: $(cat good_park.txt)"

# --- A save of a newer build: this one stops, says so, and touches nothing.
version_at=$(( $(stat -c %s good.dat) - 24 ))
patch_at "$version_at" '\x04' "$SAVE/savegame.dat"
set +e; "$GAME" save check --home "$HOME_DIR" > check.txt; check=$?; set -e
[ "$check" = 1 ] && grep -q "newer: it holds save version 4" check.txt ||
  fail "save check did not call the version-4 save newer ($check): $(cat check.txt)"
folder > before.txt
run_park
[ "$status" = 2 ] || fail "a version-4 save gave status $status, not 2"
grep -q "savegame.dat holds save version 4, written by a newer build; this build is older" err.txt ||
  fail "the start did not say which version the save holds: $(cat err.txt)"
folder > after.txt
cmp -s before.txt after.txt || fail "the version-4 save's folder was touched: $(diff before.txt after.txt)"
cp good.dat "$SAVE/savegame.dat"

# --- A save that cannot be read (a directory in its place: reading fails even as root).
mv "$SAVE/savegame.dat" kept.dat
mkdir -p "$SAVE/savegame.dat/unreadable"
folder > before.txt
run_park
[ "$status" = 2 ] || fail "an unreadable save gave status $status, not 2"
grep -q "cannot read .*savegame.dat" err.txt || fail "the start did not name the unreadable file: $(cat err.txt)"
folder > after.txt
cmp -s before.txt after.txt || fail "the unreadable save's folder was touched: $(diff before.txt after.txt)"
rm -r "$SAVE/savegame.dat"
mv kept.dat "$SAVE/savegame.dat"

# --- Damaged saves the tools call damaged: the backup's park is played, and it stays the backup.
renamed() { patch_at $(( $(offset good.dat ISOMAP) + 5 )) 'Q' "$1"; }
broken_gift() { patch_at $(( $(offset good.dat drd) + 16 + 4 )) '\xff\xff' "$1"; }
no_version() { head -c "$(offset good.dat savever)" good.dat > "$1"; head -c 20 /dev/zero >> "$1"; }
for damage in renamed broken_gift no_version; do
  cp good.dat "$SAVE/savegame.dat"
  cp good.dat "$SAVE/savegame.old"
  rm -f "$SAVE/savegame.bad"
  $damage "$SAVE/savegame.dat"
  cp "$SAVE/savegame.dat" damaged.dat
  set +e; "$GAME" save check "$SAVE/savegame.dat" > check.txt; check=$?; set -e
  [ "$check" = 1 ] || fail "$damage: save check passed the damaged save: $(cat check.txt)"
  run_park
  [ "$status" = 0 ] || fail "$damage: the run exited $status: $(tail -3 err.txt)"
  grep -q "savegame.dat is not used" err.txt || fail "$damage: the start did not say why the save was passed over"
  cmp -s damaged.dat "$SAVE/savegame.bad" || fail "$damage: the damaged save was not kept as savegame.bad"
  cmp -s good.dat "$SAVE/savegame.old" || fail "$damage: the damaged save replaced the backup"
  park "$SAVE/savegame.dat" > now_park.txt
  cmp -s good_park.txt now_park.txt || fail "$damage: the park played is not the backup's: $(diff good_park.txt now_park.txt)"
  "$GAME" save check --home "$HOME_DIR" > check.txt || fail "$damage: the new save is not whole: $(cat check.txt)"
done

# --- The first save of a park killed before its rename: savegame.tmp is the only copy.
rm -f "$SAVE"/savegame.*
cp good.dat "$SAVE/savegame.tmp"
run_park
[ "$status" = 0 ] || fail "the run from savegame.tmp exited $status: $(tail -3 err.txt)"
cmp -s good.dat "$SAVE/savegame.old" || fail "the only copy in savegame.tmp did not become the backup"
park "$SAVE/savegame.dat" > now_park.txt
cmp -s good_park.txt now_park.txt || fail "the park saved from savegame.tmp is not its park"
[ ! -e "$SAVE/savegame.tmp" ] || fail "a savegame.tmp was left behind"
echo "ok: save refusals"
