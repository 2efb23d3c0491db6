#!/usr/bin/env bash
# The start a player meets, through the real interface at two window sizes: the splash, the title
# screen, the nickname the first time, the loading row of footprints, the player's own park, the
# back key (closing the advisor's first two dialogs, then leaving) to the title screen and the quit
# question. A second start on the same home skips the nickname and lands in the same park.
source "$(dirname "$0")/lib.sh"

# Points of the 800 x 480 reference screen (or of a 1920 x 1080 design, with a third argument),
# scaled to the window.
at() { local w=${3:-800} h=${4:-480}; echo "$(( $1 * W / w )) $(( $2 * H / h ))"; }
# The paw's main pad of footprint i of the loading row (an even one: not mirrored).
foot() { at $(( 74 * $1 - 30 + 30 )) 1027 1920 1080; }
is_paw() { local c; c=$(png pixel "$1" $(foot "$2")); [ "$c" = "107 66 38" ]; }

for size in 1280x720 800x480; do
  W=${size%x*} H=${size#*x}
  cat > start.script <<SCRIPT
100 screenshot $size-1-splash.png
320 screenshot $size-2-title.png
330 tap $(at 400 345)
350 screenshot $size-3-nickname.png
360 text Zoe
370 key enter
380 screenshot $size-4-loading.png
460 screenshot $size-5-loading.png
700 screenshot $size-6-park.png
710 key back
740 key back
770 key back
1400 screenshot $size-7-title.png
1410 key back
1430 screenshot $size-8-question.png
1440 tap $(at 290 317)
1500 screenshot $size-never.png
SCRIPT
  rm -rf home
  play --home "$WORK/home" --size "$size" --frames 1600 --script start.script 2>err.txt || fail "$size: $(tail -2 err.txt)"
  for step in 1-splash 2-title 3-nickname 4-loading 5-loading 6-park 7-title 8-question; do
    [ "$(png size "$size-$step.png")" = "$W $H" ] || fail "$size: $step is missing or has the wrong size"
    [ "$(png colours "$size-$step.png")" -gt 20 ] || fail "$size: $step looks blank"
  done
  [ ! -f "$size-never.png" ] || fail "$size: 'Yes' to the quit question did not quit"
  # The splash is the logo on white.
  [ "$(png pixel "$size-1-splash.png" 5 5)" = "255 255 255" ] || fail "$size: the splash is not on white"
  cmp -s "$size-2-title.png" "$size-3-nickname.png" && fail "$size: play did not open the nickname entry"
  cmp -s "$size-6-park.png" "$size-7-title.png" && fail "$size: the back key did not leave the park"
  cmp -s "$size-7-title.png" "$size-8-question.png" && fail "$size: the back key on the title asked nothing"
  # The row fills as the textures load: the seventh print is missing early and there later.
  is_paw "$size-4-loading.png" 0 || fail "$size: the first footprint does not show"
  is_paw "$size-4-loading.png" 6 && fail "$size: the row is full before the textures are loaded"
  is_paw "$size-5-loading.png" 6 || fail "$size: the row did not fill while loading"
  "$GAME" save dump --home "$WORK/home" > dump.txt || fail "$size: the save is not whole"
  grep -q '"Zoe"' dump.txt || fail "$size: the nickname was not saved: $(head -5 dump.txt)"
  grep -q 'ISOMAP' dump.txt || fail "$size: the park was not saved"
done

# Again on the same home: play leads straight to the loading screen and the same park.
W=1280 H=720
cat > again.script <<SCRIPT
320 screenshot again-title.png
330 tap $(at 400 345)
350 screenshot again-after-play.png
670 screenshot again-park.png
680 quit
SCRIPT
cp dump.txt first-dump.txt
play --home "$WORK/home" --size 1280x720 --frames 700 --script again.script 2>err.txt || fail "again: $(tail -2 err.txt)"
cmp -s again-title.png 1280x720-2-title.png && fail "again: the title screen does not show the saved nickname"
cmp -s again-after-play.png 1280x720-3-nickname.png && fail "again: the nickname was asked a second time"
is_paw again-after-play.png 0 || fail "again: play did not lead to the loading screen"
"$GAME" save dump --home "$WORK/home" > dump.txt || fail "again: the save is not whole"
grep -q '"Zoe"' dump.txt || fail "again: the nickname was lost"
[ "$(grep -c 'ISOMAP' dump.txt)" = "$(grep -c 'ISOMAP' first-dump.txt)" ] || fail "again: the park changed"

# Start-up time to the title screen, as a figure beside its aim (not a pass or fail).
start=$(date +%s%N)
play --home "$WORK/timing" --state mainmenu --frames 1 2>/dev/null
echo "start to the title screen: $(( ($(date +%s%N) - start) / 1000000 )) ms (aim: under 1000 ms)"
echo "ok: way in"
