#!/usr/bin/env bash
# A headless run draws the first state into a PNG of the window size, the same bytes every time.
source "$(dirname "$0")/lib.sh"

play_engine --home "$WORK/home" --frames 120 --screenshot 60:a.png
play_engine --home "$WORK/home" --frames 120 --screenshot 60:b.png
[ -f a.png ] || fail "no screenshot written"
[ "$(png size a.png)" = "1280 720" ] || fail "screenshot is $(png size a.png), not 1280 720"
cmp -s a.png b.png || fail "two runs gave different screenshots"
colours=$(png colours a.png)
[ "$colours" -gt 20 ] || fail "screenshot looks blank ($colours colours)"

play_engine --home "$WORK/home" --size 800x480 --frames 10 --screenshot 5:small.png
[ "$(png size small.png)" = "800 480" ] || fail "--size not honoured"
echo "ok: engine screenshot"
