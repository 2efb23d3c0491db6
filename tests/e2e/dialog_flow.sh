#!/usr/bin/env bash
# The shared message box and text entry, driven as a player would at four window sizes: the
# nickname typed is saved, "No" keeps the game running, "Yes" quits it.
source "$(dirname "$0")/lib.sh"

# Points of the 800 x 480 reference screen, scaled to the window.
at() { echo "$(( $1 * W / 800 )) $(( $2 * H / 480 ))"; }

for size in 800x480 1280x720 1024x768 2436x1125; do
  W=${size%x*} H=${size#*x}
  cat > flow.script <<SCRIPT
20 screenshot $size-1-start.png
30 tap $(at 715 436)
50 screenshot $size-2-entry.png
60 text Zoe
70 screenshot $size-3-typed.png
80 key enter
100 screenshot $size-4-named.png
110 key back
130 screenshot $size-5-question.png
140 tap $(at 290 317)
160 screenshot $size-6-stay.png
170 key back
190 tap $(at 515 317)
400 screenshot $size-never.png
SCRIPT
  rm -rf home
  play_engine --home "$WORK/home" --size "$size" --script flow.script 2>err.txt || fail "$size: $(tail -2 err.txt)"
  for step in 1-start 2-entry 3-typed 4-named 5-question 6-stay; do
    [ "$(png size "$size-$step.png")" = "$W $H" ] || fail "$size: $step has the wrong size"
  done
  [ ! -f "$size-never.png" ] || fail "$size: 'Yes' did not quit the game"
  cmp -s "$size-1-start.png" "$size-2-entry.png" && fail "$size: the text entry did not open"
  cmp -s "$size-2-entry.png" "$size-3-typed.png" && fail "$size: typing showed nothing"
  cmp -s "$size-4-named.png" "$size-5-question.png" && fail "$size: the back key asked nothing"
  "$GAME" save dump --home "$WORK/home" > dump.txt || fail "$size: the save is not whole"
  grep -q '"Zoe"' dump.txt || fail "$size: the nickname was not saved: $(head -5 dump.txt)"
done

# The profile survives a restart: a second run on the same home starts with the saved nickname
# on its first screen, which the first run of that size did not show.
play_engine --home "$WORK/home" --size 2436x1125 --frames 30 --screenshot 20:restart.png 2>err.txt ||
  fail "restart: $(tail -2 err.txt)"
cmp -s restart.png 2436x1125-1-start.png && fail "the restarted game does not show the saved nickname"
"$GAME" save check --home "$WORK/home" >/dev/null || fail "the save was broken by the restart"
echo "ok: dialog flow"
