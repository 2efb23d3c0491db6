#!/usr/bin/env bash
# Files far larger than their kind, or pictures whose header claims an absurd size, are refused
# before they are read or decoded, with a log line naming them; the game still starts.
source "$(dirname "$0")/lib.sh"

cp -r "$BUILD/data" data
truncate -s 2G data/catalog.dat  # sparse: no room on the disk, but 2 GB to read
logo=data/notc/1080/splash/logo_quorvane.png
# A PNG signature and an IHDR chunk claiming 30000 x 30000 pixels, then nothing.
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x75\x30\x00\x00\x75\x30\x08\x06\x00\x00\x00' > "$logo"

set +e
timeout 60 "$GAME" --headless --fixed-step --seed 1 --state enginetest --data "$WORK/data" --home "$WORK/home" --frames 30 \
  --screenshot 20:hostile.png >out.txt 2>err.txt
status=$?
set -e
[ "$status" = 0 ] || fail "hostile data stopped the game ($status): $(tail -3 err.txt)"
[ -f hostile.png ] || fail "no screenshot with hostile data"
grep -q "catalog.dat is larger than" err.txt ||
  fail "the 2 GB catalogue was not refused by its size: cap every read of data: $(grep -i catalog err.txt)"
grep -q "logo_quorvane.png: its header claims 30000 x 30000 pixels" err.txt ||
  fail "the 30000 x 30000 picture was not refused before decoding: $(grep -i logo err.txt)"
echo "ok: hostile data"
