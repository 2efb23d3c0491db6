#!/usr/bin/env bash
# --park --sample-park builds a living park when none is saved: pens with animals, a stand,
# workers and visitors over more than a day; leaving saves the park and its simulator, and the
# next run on the same home shows the same park with the same cash instead of a new sample.
source "$(dirname "$0")/lib.sh"

HOME_DIR="$WORK/home"
# Screenshots before the idle pause of 180 s; the second day starts at 150 s.
play --home "$HOME_DIR" --park --sample-park --frames 10700 --screenshot 300:first.png \
  --screenshot 10650:second_day.png 2>err.txt || fail "the sample park run failed: $(tail -3 err.txt)"
for shot in first second_day; do
  [ "$(png size $shot.png)" = "1280 720" ] || fail "$shot.png missing or of the wrong size"
done
cmp -s first.png second_day.png && fail "nothing moved in the park over a day"

"$GAME" save check --home "$HOME_DIR" > check.txt || fail "the park's save is not whole: $(cat check.txt)"
"$GAME" save dump --home "$HOME_DIR" > first.txt || fail "save dump failed: $(cat first.txt)"
for line in 'chunk 3 "ISOMAP"' '  grid 42 x 42' 'enclosure "pens_savanna"' 'enclosure "pens_plain"' \
            'animal "animals_zebra"' 'building "buildings_hamburger"' 'building "buildings_toilets"' \
            'decoration "decorations_palm"' 'guardian "employees_guardian"' 'gardener "employees_gardener"' \
            '"SIM"' '  "day" = 1' '  "pop" = ' '  "dayexp" = '; do
  grep -qF -- "$line" first.txt || fail "the dump does not show '$line':
$(sed -n '/ISOMAP/,$p' first.txt)"
done

# The road runs from the entrance's spawn tile to the edge of the open land, past both pens and
# the stands, tile by tile.
road=$(seq -s ' ' 1 20 | sed 's/\([0-9]*\)/(\1, 21)/g')
grep -qF "road \"roads_road\" id 96, paid by 2, 20 tiles: $road" first.txt ||
  fail "the sample road is not the 20 tiles of row 21: $(grep 'road "' first.txt)"

# What stays put: every object's type, uid, id and tiles, and the cash.
park() { sed -n 's/^  object [0-9]*: \([a-z ]*"[a-z_]*" id [0-9]*\).*tiles:\(.*\)/\1\2/p' "$1"; }
cash() { sed -n 's/^  "wm" = \([0-9]*\).*/\1/p' "$1"; }
park first.txt > first_park.txt
[ "$(wc -l < first_park.txt)" -ge 10 ] || fail "the sample park holds too few objects: $(cat first_park.txt)"

play --home "$HOME_DIR" --park --sample-park --frames 5 --screenshot 3:again.png 2>err.txt ||
  fail "the second run failed: $(tail -3 err.txt)"
"$GAME" save dump --home "$HOME_DIR" > second.txt || fail "save dump failed after the second run"
park second.txt > second_park.txt
diff first_park.txt second_park.txt > park.diff || fail "the second run shows another park:
$(cat park.diff)"
[ "$(cash first.txt)" = "$(cash second.txt)" ] ||
  fail "the cash changed from $(cash first.txt) to $(cash second.txt) between the runs"
[ "$(png colours again.png)" -ge 2 ] || fail "the second run shows nothing"

# Visitors walk the road to the stand: over two whole days (a tap now and then keeps the idle
# pause away) each day earns more than the tickets alone, 3 a visitor.
WALK_HOME="$WORK/walk"
for frame in 5000 10000 15000 20000; do echo "$frame tap 640 650"; done > keep_awake.script
play --home "$WALK_HOME" --park --sample-park --script keep_awake.script --frames 21000 2>err.txt ||
  fail "the two-day sample park run failed: $(tail -3 err.txt)"
"$GAME" save dump --home "$WALK_HOME" > walk.txt || fail "save dump failed after two days"
read -r visitors income < <(sed -n 's/^  day -1: visitors \([0-9]*\), popularity [0-9]*, income \([0-9]*\).*/\1 \2/p' walk.txt)
[ "${visitors:-0}" -gt 0 ] || fail "no visitor came in on the first whole day: $(grep 'day -1' walk.txt)"
[ "$income" -gt $((3 * visitors)) ] ||
  fail "the visitors paid their tickets but none reached the stand: $(grep 'day -1\|today:' walk.txt)"

# A park chunk whose grid is damaged never wins over a whole backup: the next start takes the
# park of savegame.old, keeps the damaged file aside, and "save check" names the chunk.
SAVE="$HOME_DIR/save"
offset=$(sed -n 's/^chunk [0-9]* "ISOMAP" offset \([0-9]*\) .*/\1/p' second.txt)
[ -n "$offset" ] || fail "the dump gives no offset of ISOMAP"
# The width follows the 16-byte chunk header: 300 does not fit a park.
printf '\x2c\x01' | dd of="$SAVE/savegame.dat" bs=1 seek=$((offset + 16)) conv=notrunc status=none
set +e; "$GAME" save check --home "$HOME_DIR" > check.txt; status=$?; set -e
[ "$status" = 1 ] || fail "save check passed a park of 300 tiles across: $(cat check.txt)"
grep -q 'chunk "ISOMAP": the grid of 300 x 42' check.txt || fail "save check did not name the park: $(cat check.txt)"
cp "$SAVE/savegame.dat" damaged.dat
play --home "$HOME_DIR" --park --sample-park --frames 5 2>err.txt || fail "the run on a damaged park failed"
"$GAME" save dump --home "$HOME_DIR" > third.txt || fail "the save after the damaged one is not whole"
park third.txt > third_park.txt
diff first_park.txt third_park.txt > park.diff || fail "the damaged park did not give way to the backup's:
$(cat park.diff)"
cmp -s damaged.dat "$SAVE/savegame.bad" || fail "the damaged file was not kept as savegame.bad"
echo "ok: sample park"
