#!/usr/bin/env bash
# Data the content compiler did not make: a misspelt attribute still loads, and the game logs it
# once, with the file, the line and the fix.
source "$(dirname "$0")/lib.sh"

cp -rs "$BUILD/data" data  # links: only the broken files are copies
for set in data/notc/*/; do
  logic="$set/animals/zebra/logic.anl"
  sed 's/pricedaily/pricedayly/' "$logic" > logic.tmp
  rm "$logic" && mv logic.tmp "$logic"
done

"$GAME" --headless --fixed-step --seed 1 --data "$WORK/data" --home "$WORK/home" --park --frames 60 --screenshot 50:park.png >out.txt 2>err.txt ||
  fail "the game stopped on a misspelt attribute: $(tail -3 err.txt)"
[ -f park.png ] || fail "no screenshot of the park"
line='animals/zebra/logic.anl:[0-9]*: unknown attribute "pricedayly" in class CAnimalLogicRsc; did you mean "pricedaily"?'
[ "$(cat out.txt err.txt | grep -c "$line")" = 1 ] ||
  fail "the misspelt attribute was not logged exactly once: $(cat out.txt err.txt | grep ITX)"
[ "$(cat out.txt err.txt | grep -c 'ITX: ')" = 1 ] || fail "other ITX mistakes in the shipped data: $(grep ITX err.txt)"
echo "ok: misspelt data logged once"
