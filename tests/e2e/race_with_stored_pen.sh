#!/usr/bin/env bash
# A pen stored with Delete waits in the inventory while a race runs: the park under it stays, and
# the saves the race makes (at its prize, and when the game quits in the middle of the run) write
# the stored pen and its sheep whole. Run under the sanitizers, a stored object that still reached
# into a grid freed under it would stop the game here.
source "$(dirname "$0")/lib.sh"

cat > stored.script <<'SCRIPT'
150 tap 450 480
190 screenshot 1-pen-menu.png
200 key delete
240 screenshot 2-stored.png
260 key tab
300 tap #start
340 tap #animals_goat
1300 screenshot 3-won.png
1310 tap #wonprize
1400 screenshot 4-back.png
1460 quit
SCRIPT
# The count of the inventory's record of the uid: the uid (NUL ended, padded to four bytes), then
# its type, flags and count; the record comes before the stored objects that name it again.
stored() {
  local save=$1/save/savegame.dat off pad
  off=$(grep -obUaP "$2\x00" "$save" | head -1 | cut -d: -f1)
  [ -n "$off" ] || { echo 0; return; }
  pad=$(( (${#2} + 1 + 3) / 4 * 4 ))
  od -An -tu4 -j $((off + pad + 8)) -N4 "$save" | tr -d ' '
}

play --home "$WORK/ended" --park --sample-park --frames 1500 --script stored.script 2>err.txt ||
  fail "the race after storing a pen failed: $(tail -3 err.txt)"
cmp -s 1-pen-menu.png 2-stored.png && fail "Delete did not take the pen off the park"
cmp -s 3-won.png 4-back.png && fail "the won-prize panel did not close"
"$GAME" save dump --home "$WORK/ended" > dump.txt || fail "the save after the race is not whole: $(tail -3 dump.txt)"
grep -qF '"ISOMAP"' dump.txt || fail "the park is missing from the save after the race"
[ "$(stored "$WORK/ended" pens_plain)" -ge 1 ] || fail "the stored pen is not in the inventory after the race"
[ "$(stored "$WORK/ended" animals_sheep)" -ge 1 ] || fail "the stored pen's sheep is not in the inventory"

# Quitting in the middle of the run saves as the game goes.
sed -e '/^1300 /,$d' stored.script > quit.script
echo "700 quit" >> quit.script
play --home "$WORK/quit" --park --sample-park --frames 800 --script quit.script 2>err.txt ||
  fail "quitting during the race failed: $(tail -3 err.txt)"
"$GAME" save dump --home "$WORK/quit" > dump.txt || fail "the save written while quitting the race is not whole"
[ "$(stored "$WORK/quit" pens_plain)" -ge 1 ] || fail "quitting during the race lost the stored pen"
play --home "$WORK/quit" --park --frames 30 2>err.txt || fail "the run after quitting the race failed: $(tail -3 err.txt)"
echo "the stored pen outlives the race and the quit"
