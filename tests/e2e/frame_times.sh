#!/usr/bin/env bash
# --frame-times FILE: one line per frame of the run, "frame update_us draw_us", frames counted
# from 1; a file that cannot be written stops the run before it starts, saying why.
source "$(dirname "$0")/lib.sh"

play --home "$WORK/home" --park --sample-park --frames 40 --frame-times times.txt 2>err.txt ||
  fail "the run with --frame-times failed: $(tail -3 err.txt)"
[ "$(wc -l < times.txt)" = 40 ] || fail "expected 40 lines, got $(wc -l < times.txt)"
awk 'NF != 3 || $1 != NR || $2 !~ /^[0-9]+$/ || $3 !~ /^[0-9]+$/ { bad = 1; print "line " NR ": " $0 }
     END { exit bad }' times.txt > bad.txt || fail "malformed frame times: $(head -3 bad.txt)"
# The park is drawn: some frames spend time in drawing, not only in the update.
awk '{ draw += $3 } END { exit !(draw > 0) }' times.txt || fail "no frame spent any time drawing"

set +e
play --home "$WORK/home" --frames 2 --frame-times "$WORK/no/such/dir/t.txt" 2>err.txt
status=$?
set -e
[ "$status" != 0 ] || fail "a frame-times file that cannot be written did not stop the run"
grep -q "can't write the frame times to .*no/such/dir/t.txt" err.txt || fail "no reason given: $(cat err.txt)"
echo "ok: frame times"
