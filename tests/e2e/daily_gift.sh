#!/usr/bin/env bash
# A new player's daily gift: a minute after the first start the window of ten gifts covers the park,
# a tap closes it and pays the first gift (2000 cash), and the save keeps the next day's place. The
# next start on the same day shows no window and pays nothing.
source "$(dirname "$0")/lib.sh"

HOME_DIR="$WORK/home"
echo "3800 tap #dailygift" > close.script
play --home "$HOME_DIR" --park --sample-park --size 800x480 --frames 3900 --script close.script \
  --screenshot 3500:before.png --screenshot 3750:window.png --screenshot 3850:after.png 2>err.txt ||
  fail "the first run failed: $(tail -3 err.txt)"
# The window's wooden frame at the left edge.
frame() { [ "$(png pixel "$1" 31 240)" = "138 90 43" ]; }
frame window.png || fail "no gift window a minute after the first start"
frame before.png && fail "the gift window came before its minute"
frame after.png && fail "the tap did not close the gift window"

"$GAME" save dump --home "$HOME_DIR" > first.txt || fail "save dump failed: $(cat first.txt)"
cash() { sed -n 's/^  "wm" = \([0-9]*\).*/\1/p' "$1"; }
grep -q '^  "rot" = 1$' first.txt || fail "the save is not on the second gift: $(grep -A5 '"drd"' first.txt)"
grep -q '^  "rwd" = 0$' first.txt || fail "the save holds stored gifts: $(grep -A5 '"drd"' first.txt)"
[ "$(cash first.txt)" = 7000 ] || fail "the first gift did not pay 2000 on the start cash of 5000: $(cash first.txt)"

play --home "$HOME_DIR" --park --size 800x480 --frames 3900 --screenshot 3750:again.png 2>err.txt ||
  fail "the second run failed: $(tail -3 err.txt)"
frame again.png && fail "a second gift window on the same day"
"$GAME" save dump --home "$HOME_DIR" > second.txt || fail "save dump failed after the second run"
grep -q '^  "rot" = 1$' second.txt || fail "the second run moved the gifts on: $(grep -A5 '"drd"' second.txt)"

# The back key while the window is up closes it as a tap does (it is the innermost panel) and pays
# the gift; the park stays. A second back leaves for the title screen with no window over it.
BACK_HOME="$WORK/back"
printf '3760 key escape\n3820 key escape\n' > back.script
play --home "$BACK_HOME" --park --sample-park --size 800x480 --frames 3950 --script back.script \
  --screenshot 3750:back-window.png --screenshot 3800:back-closed.png --screenshot 3940:back-title.png \
  2>err.txt || fail "the run closing the gift with back failed: $(tail -3 err.txt)"
frame back-window.png || fail "no gift window before the back key"
frame back-closed.png && fail "the back key did not close the gift window"
cmp -s back-closed.png back-title.png && fail "the second back key did not leave the park"
frame back-title.png && fail "the gift window is drawn over the title screen"
"$GAME" save dump --home "$BACK_HOME" > back.txt || fail "save dump failed after closing the gift with back"
[ "$(cash back.txt)" = 7000 ] || fail "closing the gift with back did not pay it: $(cash back.txt)"
echo "ok: daily gift"
