#!/usr/bin/env bash
# The sample park holds three species: its first seconds earn "ach_species_3", whose notice goes to
# the engine's log once and shows as a bonus line over the park. The save keeps it unlocked, and the next run neither earns it again nor
# loses it; the achievements still out of reach stay locked.
source "$(dirname "$0")/lib.sh"

HOME_DIR="$WORK/home"
# Its notice waits behind the park's first bonus lines, then shows over the park in gold.
SHOTS=""
for f in 660 720 780 840 900; do SHOTS="$SHOTS --screenshot $f:notice$f.png"; done
play --home "$HOME_DIR" --park --sample-park --size 800x480 --frames 960 $SHOTS 2>first.txt ||
  fail "the first run failed: $(tail -3 first.txt)"
gold() {
  local n=0
  for x in $(seq 220 2 580); do
    [ "$(png pixel "$1" "$x" 205)" = "255 204 76" ] && n=$((n + 1))
    [ "$n" -ge 5 ] && return 0
  done
  return 1
}
shown=0
for f in 780 720 840 660 900; do gold "notice$f.png" && { shown=1; break; }; done
[ "$shown" = 1 ] || fail "no achievement line over the park in any of notice660..900.png"
[ "$(grep -c 'Achievement unlocked: ach_species_3' first.txt)" = 1 ] ||
  fail "no single notice of the three species: $(grep -i achievement first.txt)"
[ "$(grep -c 'Achievement unlocked' first.txt)" = 1 ] || fail "more than one achievement: $(grep -i achievement first.txt)"

"$GAME" save check --home "$HOME_DIR" > check.txt || fail "the save is not whole: $(cat check.txt)"
"$GAME" save dump --home "$HOME_DIR" > dump.txt || fail "save dump failed: $(cat dump.txt)"
# The id is the name's hash: 19b2824e for "ach_species_3".
grep -q '^  achievement 19b2824e: unlocked (flags 0x10001)$' dump.txt ||
  fail "the save does not keep the three species unlocked: $(sed -n '/"ACHV"/,/^chunk/p' dump.txt)"
[ "$(grep -c '^  achievement [0-9a-f]*: locked (flags 0x10000)$' dump.txt)" = 4 ] ||
  fail "the other four achievements are not all locked: $(sed -n '/"ACHV"/,/^chunk/p' dump.txt)"

play --home "$HOME_DIR" --park --size 800x480 --frames 600 2>second.txt ||
  fail "the second run failed: $(tail -3 second.txt)"
grep -q 'Achievement unlocked' second.txt && fail "the second run earned again: $(grep -i achievement second.txt)"
"$GAME" save dump --home "$HOME_DIR" > again.txt || fail "save dump failed after the second run"
grep -q '^  achievement 19b2824e: unlocked (flags 0x10001)$' again.txt || fail "the restart lost the achievement"
echo "ok: achievements"
