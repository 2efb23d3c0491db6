#!/usr/bin/env bash
# A relative --home means the same folder to the game and to 'save check': the one under the
# current folder, never one inside the data set.
source "$(dirname "$0")/lib.sh"

cp -r "$BUILD/data" data
play_here() { "$GAME" --headless --fixed-step --seed 1 --data "$WORK/data" "$@"; }
play_here --home rel/home --park --frames 60 >out.txt 2>err.txt || fail "the park run failed: $(tail -3 err.txt)"

[ -f rel/home/save/savegame.dat ] ||
  fail "no save at ./rel/home/save/savegame.dat: a relative --home must be made absolute once, at start"
found=$(find data -name 'savegame.*' | head -1)
[ -z "$found" ] || fail "the save landed inside the data set ($found): --home was resolved under the package"

"$GAME" save check --home rel/home >out.txt 2>err.txt ||
  fail "'save check --home rel/home' did not find the game's save: $(cat out.txt err.txt)"
grep -q "^$WORK/rel/home/save/savegame.dat: OK" out.txt || fail "save check named another file: $(cat out.txt)"
echo "ok: relative home"
