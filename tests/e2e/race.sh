#!/usr/bin/env bash
# A whole race through the real interface: Tab opens the race page in the park, start pays 10 AP,
# a runner is tapped once the selection has slid in, the countdown and the run play, the won-prize
# panel is tapped away and the park comes back with the prize credited and saved.
source "$(dirname "$0")/lib.sh"

cat > race.script <<'SCRIPT'
60 key tab
90 screenshot 1-page.png
100 tap #start
130 screenshot 2-sliding.png
140 tap #animals_goat
200 screenshot 3-selection.png
250 screenshot 4-countdown.png
560 screenshot 5-running.png
1100 screenshot 6-won.png
1110 tap #wonprize
1200 screenshot 7-park.png
1260 quit
SCRIPT
value() { sed -n "s/^  \"$1\" = \([0-9]*\).*/\1/p" dump.txt | head -1; }
# How many of the race's prize items the inventory holds: each record is the uid (NUL ended, padded
# to four bytes), then its type, flags and count.
PRIZES="animals_dragon animals_unicorn animals_reindeer decorations_statue decorations_totem"
stored_prizes() {
  local save=$1/save/savegame.dat total=0 uid off pad count
  for uid in $PRIZES; do
    off=$(grep -obUaP "$uid\x00" "$save" | tail -1 | cut -d: -f1)
    [ -n "$off" ] || continue
    pad=$(( (${#uid} + 1 + 3) / 4 * 4 ))
    count=$(od -An -tu4 -j $((off + pad + 8)) -N4 "$save" | tr -d ' ')
    total=$((total + count))
  done
  echo "$total"
}

# Seed 1 and seed 50 give different places (a cash prize and the item with today's data); either
# way exactly one of the five prizes must arrive.
for seed in 1 50; do
  HOME_DIR="$WORK/home$seed"
  rm -f ./*.png
  "$GAME" --headless --fixed-step --seed $seed --data "$BUILD/data" --home "$HOME_DIR" --park --sample-park \
    --frames 1300 --script race.script 2>err.txt || fail "seed $seed: the race run failed: $(tail -3 err.txt)"
  grep -q "Race:" err.txt && fail "seed $seed: the race refused or lost its prize: $(grep Race: err.txt)"
  for shot in 1-page 2-sliding 3-selection 4-countdown 5-running 6-won 7-park; do
    [ "$(png size $shot.png)" = "1280 720" ] || fail "seed $seed: $shot.png missing or of the wrong size"
  done
  cmp -s 1-page.png 3-selection.png && fail "seed $seed: start did not leave the race page"
  cmp -s 3-selection.png 4-countdown.png && fail "seed $seed: tapping a runner did not start the countdown"
  cmp -s 5-running.png 6-won.png && fail "seed $seed: no won-prize panel after the run"
  cmp -s 6-won.png 7-park.png && fail "seed $seed: tapping the won-prize panel did not bring the park back"

  "$GAME" save dump --home "$HOME_DIR" > dump.txt || fail "seed $seed: save dump failed: $(cat dump.txt)"
  grep -qF '"ISOMAP"' dump.txt || fail "seed $seed: the park is missing from the save after the race"
  # The sample park starts with 5000 cash, 100 AP and none of the prize items; the race costs 10 AP.
  won="$(( $(value wm) - 5000 )) $(( $(value sm) - 90 )) $(stored_prizes "$HOME_DIR")"
  case "$won" in
    "0 0 1" | "0 40 0" | "3000 0 0" | "2000 0 0" | "1000 0 0") echo "seed $seed: won (cash AP items) $won" ;;
    *) fail "seed $seed: not exactly one prize after 10 AP: cash, AP and items changed by $won" ;;
  esac
  cp dump.txt "dump$seed.txt"
done
# Quitting while the won-prize panel shows: the prize was saved as the race ended, and the next run
# credits nothing more (the same race as seed 1's above).
KILLED="$WORK/killed"
sed -e '/^1110 /,$d' race.script > killed.script
echo "1101 quit" >> killed.script
play --home "$KILLED" --park --sample-park --frames 1200 --script killed.script 2>err.txt ||
  fail "the run quitting during the prize panel failed: $(tail -3 err.txt)"
play --home "$KILLED" --park --frames 30 2>err.txt || fail "the run after the quit failed: $(tail -3 err.txt)"
"$GAME" save dump --home "$KILLED" > dump.txt || fail "save dump failed after the quit"
expected="$(sed -n 's/^  "\(wm\|sm\)" = \([0-9]*\).*/\2/p' dump1.txt | head -2 | tr '\n' ' ')"
got="$(value wm) $(value sm) "
[ "$got" = "$expected" ] || fail "quitting during the prize panel left cash and AP at $got, not $expected"

# A configuration with too few runners: start does nothing, and the log says why.
cp -r "$BUILD/data" data
for config in data/notc/*/gotcha/race_config.itx; do
  printf 'CRaceConfigRsc\n{\n  runner "animals_goat"\n  runner "animals_sheep"\n  reward "animals_dragon"\n}\n' > "$config"
done
# No selection comes up, so the run taps no runner.
sed '/#animals_/d' race.script > refused.script
"$GAME" --headless --fixed-step --seed 1 --data "$WORK/data" --home "$WORK/few" --park --sample-park \
  --frames 400 --script refused.script 2>err.txt || fail "the run with two runners failed: $(tail -3 err.txt)"
grep -q "Race: the race configuration lists 2 runners" err.txt ||
  fail "two runners were not refused by name: $(grep -i race err.txt)"
"$GAME" save dump --home "$WORK/few" > dump.txt || fail "save dump failed after the refused race"
[ "$(value sm)" = 100 ] || fail "a refused race still cost AP: $(value sm) left"
echo "ok: race"
