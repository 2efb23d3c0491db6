#!/usr/bin/env bash
# A save that cannot be written is logged once, said again on quit and ends the run with status 3;
# the previous save stays as it was and no scratch file is left behind.
source "$(dirname "$0")/lib.sh"

HOME_DIR="$WORK/home"
SAVE="$HOME_DIR/save"

# Runs the park for that many frames (3700: the automatic save after a minute, then the save on quit).
run_park() {
  set +e
  play --home "$HOME_DIR" --park --frames "$1" >out.txt 2>err.txt
  status=$?
  set -e
}

run_park 5
[ "$status" = 0 ] || fail "a first run that saved exited $status: $(tail -3 err.txt)"
[ -s "$SAVE/savegame.dat" ] || fail "the first run wrote no save"
cp "$SAVE/savegame.dat" good.dat

# A directory in the way of the scratch file: every save of the run fails.
mkdir -p "$SAVE/savegame.tmp/in-the-way"
run_park 3700
[ "$status" = 3 ] || fail "a run whose last save failed exited $status, not 3"
failures=$(grep -c "Save failed: " err.txt || true)
[ "$failures" = 1 ] || fail "two failed saves gave $failures 'Save failed' lines, not 1: $(cat err.txt)"
grep -q "Quitting, but the last save failed" err.txt || fail "the quit did not mention the failed save: $(cat err.txt)"
cmp -s good.dat "$SAVE/savegame.dat" || fail "a failed save changed savegame.dat"

# Once writing works again, so does the exit status.
rm -r "$SAVE/savegame.tmp"
run_park 5
[ "$status" = 0 ] || fail "a run that saved again exited $status"
! grep -q "last save failed" err.txt || fail "a good run spoke of a failed save"

# A full disk (a tiny file system of our own, where this machine lets us mount one).
if unshare -m true 2>/dev/null; then
  mkdir -p "$WORK/small"
  unshare -m bash -c '
    set -e
    mount -t tmpfs -o size=64k tmpfs "$1"
    cp -r "$2/save" "$1/"
    mkdir -p "$1/cache" "$1/tmp"
    head -c 1M /dev/zero > "$1/filler" 2>/dev/null || true
    set +e
    "$3" --headless --fixed-step --seed 1 --data "$4" --home "$1" --park --frames 5 2>"$5/err.txt"
    echo $? > "$5/status"
    ls -A "$1/save" > "$5/files"
  ' full "$WORK/small" "$HOME_DIR" "$GAME" "$BUILD/data" "$WORK" || fail "could not run on a full disk"
  [ "$(cat status)" = 3 ] || fail "a run on a full disk exited $(cat status), not 3: $(cat err.txt)"
  ! grep -q "savegame.tmp" files || fail "a full disk left a savegame.tmp behind: $(cat files)"
  grep -q "Save failed: " err.txt || fail "the full disk was not logged: $(cat err.txt)"
fi
echo "ok: save failure"
