#!/usr/bin/env bash
# The locked zones of a new park, played in the real game by the zones driver (taps on a zone out
# of reach and on one next to the park, the buy button, a stand built on the bought ground); then
# the save the game wrote on quitting holds one zone open, the others locked, and its count.
source "$(dirname "$0")/lib.sh"

"$(dirname "$GAME")/tests/zones_e2e" "$BUILD/data" "$WORK" > out.txt 2> err.txt ||
  fail "the zones run failed: $(grep -m1 FAIL err.txt || tail -3 err.txt)"
for shot in 00_locked_zones 01_zone_selected 02_zone_bought 03_built_on_zone; do
  [ "$(png size $shot.png)" = "1280 720" ] || fail "$shot.png missing or of the wrong size"
done
cmp -s 00_locked_zones.png 01_zone_selected.png && fail "selecting the zone changed nothing on screen"
cmp -s 01_zone_selected.png 02_zone_bought.png && fail "buying the zone changed nothing on screen"
# The sun glows in the park's top-left corner, over whatever lies there.
read -r r g b <<< "$(png pixel 00_locked_zones.png 100 95)"
[ "$r" -ge 230 ] && [ "$g" -ge 230 ] && [ "$b" -ge 200 ] || fail "no sun in the top-left corner: ($r, $g, $b)"

"$GAME" save dump --home "$WORK/home" > dump.txt || fail "the save is not whole: $(head -3 dump.txt)"
locked=$(grep -c '^  object [0-9]*: locked zone .*, locked, 49 tiles' dump.txt || true)
zones=$(grep -c '^  object [0-9]*: locked zone ' dump.txt || true)
[ "$zones" = 30 ] || fail "the save holds $zones zones, not 30"
[ "$locked" = 29 ] || fail "the save holds $locked locked zones, not 29"
grep -q '^  "landext" = 1$' dump.txt || fail "the save does not count one zone bought: $(grep landext dump.txt)"
grep -q 'building "buildings_hamburger"' dump.txt || fail "the stand built on the zone was not saved"
echo "ok: zones"
