#!/usr/bin/env bash
# --park opens a new park: a drag scrolls it, the wheel zooms about the screen's centre and
# stops at the zoom limits, and leaving the park saves the game.
source "$(dirname "$0")/lib.sh"

{
  echo "10 screenshot start.png"
  echo "20 down 0 640 360"; echo "30 move 0 540 330"; echo "40 move 0 440 300"; echo "50 up 0 440 300"
  echo "60 screenshot dragged.png"
  for f in $(seq 70 2 130); do echo "$f wheel -1"; done
  echo "140 screenshot far.png"
  for f in $(seq 150 2 160); do echo "$f wheel -1"; done
  echo "170 screenshot farther.png"
  for f in $(seq 180 2 260); do echo "$f wheel 1"; done
  echo "270 screenshot near.png"
  echo "280 quit"
} > park.script
play --home "$WORK/home" --park --script park.script 2>err.txt || fail "park run: $(tail -2 err.txt)"
for shot in start dragged far farther near; do
  [ "$(png size $shot.png)" = "1280 720" ] || fail "$shot.png missing or of the wrong size"
done
[ "$(png colours start.png)" -ge 2 ] || fail "the park shows no grid"
cmp -s start.png dragged.png && fail "a drag did not scroll the park"
cmp -s dragged.png far.png && fail "the wheel did not zoom out"
# The sun in the top-left corner breathes from frame to frame, and so does the arrow of the
# advisor's welcome at the bottom: the view is compared away from both.
same_view() { [ "$(png region "$1" 400 300 1280 450)" = "$(png region "$2" 400 300 1280 450)" ]; }
same_view dragged.png far.png && fail "the wheel did not zoom out (away from the sun)"
same_view far.png farther.png || fail "zooming out went past the limit"
cmp -s far.png near.png && fail "the wheel did not zoom in"
"$GAME" save dump --home "$WORK/home" > dump.txt || fail "leaving the park did not leave a whole save"
grep -q 'chunk 0 "play"' dump.txt || fail "the park's save holds no profile: $(head -3 dump.txt)"
echo "ok: park camera"
