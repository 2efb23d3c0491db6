#!/usr/bin/env bash
# Statistics in the save: a figure above 2^31-1 reads as it was written (the counters go up to
# 2^32-1), and counters whose length claims more than the chunk holds are not read; the game runs on
# and writes a whole save either way.
source "$(dirname "$0")/lib.sh"

HOME_DIR="$WORK/home"
SAVE="$HOME_DIR/save/savegame.dat"
play --home "$HOME_DIR" --park --sample-park --frames 300 2>err.txt || fail "the first run failed: $(tail -3 err.txt)"
"$GAME" save dump --home "$HOME_DIR" > first.txt || fail "save dump failed: $(cat first.txt)"
offset=$(sed -n 's/^chunk [0-9]* "STATS" offset \([0-9]*\) size 256 fast$/\1/p' first.txt)
[ -n "$offset" ] || fail "the dump gives no STATS chunk of 256 bytes: $(grep STATS first.txt)"
# Header 16 bytes, version, timer, the counters' length, then counter 8: yesterday's visitors.
patch() { printf "$2" | dd of="$SAVE" bs=1 seek=$(("$offset" + 16 + $1)) conv=notrunc status=none; }

patch $((12 + 8 * 4)) '\xf0\xff\xff\xff'
play --home "$HOME_DIR" --park --frames 120 2>err.txt || fail "the run on a large figure failed: $(tail -3 err.txt)"
"$GAME" save check --home "$HOME_DIR" > check.txt || fail "the save is not whole: $(cat check.txt)"
"$GAME" save dump --home "$HOME_DIR" > second.txt || fail "save dump failed"
grep -q '^  day -1: visitors 4294967280,' second.txt ||
  fail "the large figure did not read as written: $(grep 'day -1:' second.txt)"

offset=$(sed -n 's/^chunk [0-9]* "STATS" offset \([0-9]*\) size 256 fast$/\1/p' second.txt)
patch 8 '\xff\xff\xff\x7f'
set +e; "$GAME" save check --home "$HOME_DIR" > check.txt; status=$?; set -e
[ "$status" = 1 ] || fail "save check passed counters longer than their chunk"
grep -q '"STATS"' check.txt || fail "save check did not name the statistics: $(cat check.txt)"
play --home "$HOME_DIR" --park --frames 120 2>err.txt || fail "the run on cut counters failed: $(tail -3 err.txt)"
"$GAME" save check --home "$HOME_DIR" > check.txt || fail "the save after cut counters is not whole: $(cat check.txt)"
echo "ok: days bad input"
