#!/usr/bin/env bash
# A run recorded with --record replays with --script to byte-identical screenshots: the way into
# the park with a typed nickname, a drag, a held arrow key, the wheel and the back key.
source "$(dirname "$0")/lib.sh"

cat > input.script <<'SCRIPT'
330 tap #mainmenu/btn_play
360 text Zoe
370 key enter
620 down 0 900 500
630 move 0 700 420
640 up 0 700 420
650 press left
680 release left
690 wheel 1
700 key back
SCRIPT
shots=(--screenshot 360:a.png --screenshot 600:b.png --screenshot 690:c.png --screenshot 900:d.png)
play --home "$WORK/first" --frames 950 --script input.script --record recorded.script "${shots[@]}" 2>err.txt ||
  fail "the recorded run failed: $(tail -2 err.txt)"
[ -s recorded.script ] || fail "--record wrote nothing"
grep -q "recorded the input of 950 frames in recorded.script" err.txt || fail "the recording was not reported"
mkdir recorded && mv a.png b.png c.png d.png recorded/

play --home "$WORK/second" --script recorded.script "${shots[@]}" 2>err.txt ||
  fail "the replay failed: $(tail -2 err.txt)"
for shot in a b c d; do
  [ -f "$shot.png" ] || fail "the replay took no screenshot $shot (did it stop early?)"
  cmp -s "recorded/$shot.png" "$shot.png" || fail "screenshot $shot of the replay differs from the recorded run"
done
cmp -s recorded/b.png recorded/c.png && fail "the drag, the key and the wheel changed nothing: the check proves little"

# A place that cannot be written is named, and the run itself still succeeds.
play --home "$WORK/third" --frames 5 --record "$WORK/no-such-folder/x.script" 2>err.txt ||
  fail "an unwritable --record stopped the game"
grep -q "cannot write the recorded input to $WORK/no-such-folder/x.script" err.txt ||
  fail "the unwritable recording was not reported: $(tail -3 err.txt)"
echo "ok: record and replay"
