#!/usr/bin/env bash
# The save tools read the profile by name, and a savegame.dat whose profile is damaged never wins
# over a good savegame.old: the game starts from the backup, keeps the damaged file as .bad, and
# "save check" calls it damaged.
source "$(dirname "$0")/lib.sh"

HOME_DIR="$WORK/home"
SAVE="$HOME_DIR/save"
run_park() { play --home "$HOME_DIR" --park --frames 5 2>err.txt || fail "the park run failed: $(tail -3 err.txt)"; }
# The value the dump shows for a key of the profile.
field() { "$GAME" save dump "$1" | sed -n "s/^  \"$2\" = //p"; }

run_park
run_park  # the first save is now savegame.old
"$GAME" save dump --home "$HOME_DIR" > dump.txt || fail "save dump failed on a good save: $(cat dump.txt)"
for line in '  "nick" = ""' '  "wm" = 5000 (stored ' '  "savecounter" = 2' '  "mon" = 1' '  "son" = 1' \
            '  "savedate" = 20'; do
  grep -qF -- "$line" dump.txt || fail "the dump does not show '$line':
$(cat dump.txt)"
done
! grep -q "^  key " dump.txt || fail "the dump shows a key of the game's own records by its hash:
$(grep '^  key ' dump.txt)"
[ "$(field "$SAVE/savegame.old" savecounter)" = 1 ] || fail "savegame.old is not the first save"

# One byte: the profile chunk is renamed, every chunk still fits.
printf 'x' | dd of="$SAVE/savegame.dat" bs=1 seek=3 conv=notrunc status=none
cp "$SAVE/savegame.dat" damaged.dat
set +e; "$GAME" save check --home "$HOME_DIR" > check.txt; status=$?; set -e
[ "$status" = 1 ] || fail "save check passed a save without a profile ($status): $(cat check.txt)"
grep -q 'damaged: chunk "play" is missing' check.txt || fail "save check did not name the profile: $(cat check.txt)"

run_park
grep -q "savegame.dat is not used" err.txt || fail "the start did not say why savegame.dat was passed over"
[ "$(field "$SAVE/savegame.dat" savecounter)" = 2 ] ||
  fail "the game did not start from savegame.old: the new save counts $(field "$SAVE/savegame.dat" savecounter)"
[ "$(field "$SAVE/savegame.old" savecounter)" = 1 ] || fail "the damaged file replaced savegame.old"
cmp -s damaged.dat "$SAVE/savegame.bad" || fail "the damaged file was not kept as savegame.bad"
"$GAME" save check --home "$HOME_DIR" > check.txt || fail "the new save is not whole: $(cat check.txt)"
echo "ok: save profile"
