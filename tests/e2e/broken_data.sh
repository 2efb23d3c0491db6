#!/usr/bin/env bash
# A damaged data set still starts: each broken file gives its defaults and a log line naming it.
source "$(dirname "$0")/lib.sh"

cp -r "$BUILD/data" data
head -c 40 "$BUILD/data/catalog.dat" > data/catalog.dat                     # cut in the middle
printf 'not a picture' > data/notc/1080/splash/logo_quorvane.png            # does not decode
head -c 60 "$BUILD/data/notc/1080/animals/redpanda/animation.san" > data/notc/1080/animals/redpanda/animation.san
rm data/notc/1080/text/default_000.itx                                      # a text table missing

set +e
"$GAME" --headless --fixed-step --seed 1 --state enginetest --data "$WORK/data" --home "$WORK/home" --frames 30 \
  --screenshot 20:broken.png >out.txt 2>err.txt
status=$?
set -e
[ "$status" = 0 ] || fail "a damaged data set stopped the game ($status): $(tail -3 err.txt)"
[ -f broken.png ] || fail "no screenshot with a damaged data set"
grep -q "catalog.dat" err.txt || fail "the broken catalogue was not named: $(cat err.txt)"
grep -q "default_000" err.txt || fail "the missing text table was not named: $(cat err.txt)"
echo "ok: broken data"
