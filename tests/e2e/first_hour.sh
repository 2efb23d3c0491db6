#!/usr/bin/env bash
# A new game's first hour at six window sizes (a tall phone among them), played in turn through
# the real interface: the script waits for the game's events and taps its nodes by name
# (tests/e2e/first_hour_steps.bash), so a failing step is named by its line. Every step's
# screenshot must be there at the window's size, and the park afterwards holds what the tutorial
# asked for; at one size also the first land bought, at another a keeper hired.
source "$(dirname "$0")/lib.sh"
source "$HERE/first_hour_steps.bash"

value() { grep -m1 "\"$1\" = " dump.txt | sed 's/.*= //'; }
for size in 800x480 1280x720 1024x768 1920x1080 2400x1080 1080x2400; do
  W=${size%x*} H=${size#*x}
  # The first land is bought at one size only (the wait for it is the longest part of the hour),
  # and the keeper, whom the pen's lesson lets the player hire, at another.
  zone=$([ "$size" = 800x480 ] && echo 1) keeper=$([ "$size" = 1280x720 ] && echo 1) \
    first_hour_script "$W" "$W" "$H" > "$W.script"
  play --home "$WORK/home$W" --size "$size" --script "$W.script" 2>"err$W.txt" ||
    fail "$size: $(grep -m1 'script ' "err$W.txt" || tail -2 "err$W.txt")"
  for shot in $(sed -n 's/^screenshot //p' "$W.script"); do
    [ "$(png size "$shot")" = "$W $H" ] || fail "$size: $shot is missing or of the wrong size"
  done
  "$GAME" save dump --home "$WORK/home$W" > dump.txt || fail "$size: the save is not whole"
  grep -q 'enclosure "pens_plain".*1 animals' dump.txt || fail "$size: the goat is not in its pen"
  grep -q 'road "roads_road".*(1, 21) (2, 21)' dump.txt || fail "$size: the path from the entrance is not there"
  [ "$(grep -c 'decoration "decorations_palm"' dump.txt)" = 3 ] || fail "$size: three palms were not planted"
  # After the tutorial only the four things visitors miss are still shut; going on to the land
  # opens decorations and toilets as well.
  flags=7680; [ "$size" = 800x480 ] && flags=6144
  [ "$(value flags | cut -d' ' -f1)" = $flags ] || fail "$size: the tutorial did not end: $(value flags)"
  if [ "$size" = 800x480 ]; then
    grep -q '^  "landext" = 1$' dump.txt || fail "$size: the save does not hold the first land bought"
    [ "$(grep -c '^  object [0-9]*: locked zone .*, locked, ' dump.txt)" = 29 ] ||
      fail "$size: the save does not hold 29 zones still locked"
  fi
  if [ "$size" = 1280x720 ]; then
    grep -q 'guardian "employees_guardian"' dump.txt || fail "$size: the keeper could not be hired from the shop"
  fi
  cmp -s "$W-01_title.png" "$W-02_welcome_1.png" && fail "$size: the title screen did not lead to the park"
done
# A script naming a node or an event the game does not know stops the run at that line.
for bad in "tap #hud/no_such_button" "wait weather sunny" "wait forsale 5-29"; do
  printf 'wait state mainmenu\n%s\nscreenshot never.png\n' "$bad" > bad.script
  play --home "$WORK/bad" --size 800x480 --script bad.script 2>err.txt && fail "'$bad' did not fail the run"
  grep -q "bad.script: line 2: " err.txt || fail "'$bad' failed without its line: $(tail -1 err.txt)"
  [ -e never.png ] && fail "the run went on after '$bad'"
done
echo "first hour played at 800x480 (to the first land), 1280x720, 1024x768, 1920x1080, 2400x1080 and 1080x2400"
