#!/usr/bin/env bash
# A park built by hand from a new park, at 1280 x 720 and at 800 x 480: the shop opened with the
# side menu's button and with S; a road, a pen, a goat in it, a fries stand, toilets, two palms and
# a guardian bought, placed and confirmed (the tick, Enter); the stand moved and flipped (R); one
# palm sold with Delete, the other with the menu; the statue the tutorial gave taken out of the
# inventory (I), stored with its menu and taken out again; the stand's information panel; the goat
# fed and healed; the ticket price raised twice and lowered once; the guardian fired. The driver
# presses, taps and types through SDL's event queue only; the save it leaves shows the park and the
# cash. The keys are listed in --help.
source "$(dirname "$0")/lib.sh"
DRIVER="$BUILD/tests/build_by_hand_e2e"
[ -x "$DRIVER" ] || fail "$DRIVER is not built (cmake --build builds it)"

help=$("$GAME" --help)
for key in "S the shop" "I the inventory" "Delete sells" "Enter confirms" "R flips" "Tab the race" \
           "Escape goes back" "the wheel"; do
  grep -q "$key" <<<"$(tr '\n' ' ' <<<"$help" | tr -s ' ')" || fail "--help does not say \"$key\""
done

for size in 1280x720 800x480; do
  w=${size%x*} h=${size#*x}
  "$DRIVER" "$BUILD/data" "$w" "$h" "$WORK/$size" >"$size.out" 2>"$size.err" ||
    fail "the $size run: $(grep FAIL "$size.err" | head -1) (screenshots in $WORK/$size)"
  for shot in "$WORK/$size"/*.png; do
    [ "$(png size "$shot")" = "$w $h" ] || fail "$shot is not $w x $h"
  done
  "$GAME" save dump --home "$WORK/$size/home" >"$size.txt" || fail "the $size park's save is not whole"
  value() { sed -n "s/^  \"$1\" = \([0-9-]*\).*/\1/p" "$size.txt" | head -1; }
  cash=$(sed -n 's/^cash \([0-9-]*\)$/\1/p' "$size.out")
  [ -n "$cash" ] && [ "$(value wm)" = "$cash" ] || fail "$size: the save holds cash $(value wm), the park had $cash"
  [ "$(value ticketprice)" = 4 ] || fail "$size: up, up, down left the ticket at $(value ticketprice), not 4"
  for uid in roads_road pens_plain animals_goat buildings_frenchfries buildings_toilets decorations_statue; do
    grep -q "$uid" "$size.txt" || fail "$size: the save holds no $uid"
  done
  grep -q decorations_palm "$size.txt" && fail "$size: the sold palms are still in the save"
  grep -q employees_guardian "$size.txt" && fail "$size: the fired guardian is still in the save"
  if [ -n "${MENAGERIE_E2E_KEEP:-}" ]; then mkdir -p "$MENAGERIE_E2E_KEEP/$size" && cp "$WORK/$size"/*.png "$MENAGERIE_E2E_KEEP/$size"/; fi
done
echo "ok: a park built by hand"
