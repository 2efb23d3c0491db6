#!/usr/bin/env bash
# The way in with its own pictures and files damaged: a missing splash logo, title art that does
# not decode, no credits file, and then no title scene at all. The game shows what it can, opens
# the credits and options anyway, and the player still reaches the park.
source "$(dirname "$0")/lib.sh"

cp -r "$BUILD/data" data
rm data/splash/logo_quorvane.png data/notc/*/splash/logo_quorvane.png
for set in data/notc/*; do
  printf 'not a picture' > "$set/mainmenu/bg_mainmenu.png"
  rm "$set/text/creditsand.fmt"
done
run() { "$GAME" --headless --fixed-step --seed 1 --data "$WORK/data" --home "$WORK/$1" --frames "$2" --script "$3" 2>err.txt; }

cat > damaged.script <<'SCRIPT'
100 screenshot splash.png
320 screenshot title.png
330 tap #mainmenu/btn_credits
# Without their file the credits close at once: no back key is needed.
350 screenshot credits.png
370 tap #mainmenu/btn_options
390 screenshot options.png
400 key back
410 tap #mainmenu/btn_play
430 screenshot nickname.png
440 text Zoe
450 key enter
800 screenshot park.png
SCRIPT
run damaged 820 damaged.script || fail "damaged pictures stopped the game: $(tail -3 err.txt)"
for shot in splash title credits options nickname park; do
  [ -f "$shot.png" ] || fail "no $shot screenshot with damaged pictures"
done
grep -q "logo_quorvane" err.txt || fail "the missing logo was not named: $(grep -i logo err.txt | head -2)"
grep -q "bg_mainmenu" err.txt || fail "the broken title art was not named"
cmp -s title.png options.png && fail "the options did not open over the damaged title"
cmp -s nickname.png park.png && fail "the player did not reach the park"
"$GAME" save dump --home "$WORK/damaged" > damaged-dump.txt || fail "the save with damaged pictures is not whole"
grep -q '"Zoe"' damaged-dump.txt || fail "the nickname was not saved"

# Without the title scene the title screen is empty, but the return key still plays.
rm data/notc/*/mainmenu/main_export_scene.itx
cat > no-scene.script <<'SCRIPT'
320 key enter
340 screenshot entry.png
SCRIPT
run no-scene 360 no-scene.script || fail "a missing title scene stopped the game: $(tail -3 err.txt)"
grep -q "main_export_scene" err.txt || fail "the missing title scene was not named: $(tail -5 err.txt)"
[ "$(png colours entry.png)" -gt 20 ] || fail "the return key on a title without its scene did not lead on"
echo "ok: the way in with damaged data"
