#!/usr/bin/env bash
# Bad options and scripts give one clear line and exit status 2; a bad home exits non-zero.
source "$(dirname "$0")/lib.sh"

expect_status() {
  local want=$1; shift
  set +e; "$@" >out.txt 2>err.txt; local got=$?; set -e
  [ "$got" = "$want" ] || fail "'$*' exited $got, not $want: $(cat err.txt)"
}

expect_status 2 "$GAME" --no-such-option
grep -q -- "--no-such-option" err.txt || fail "bad option not named: $(cat err.txt)"
[ "$(wc -l < err.txt)" = 1 ] || fail "more than one line for a bad option"

printf '10 tap 5 5\n# fine\n12 tapp 1 2\n' > bad.script
expect_status 2 play --frames 20 --script bad.script
grep -q "bad.script:3" err.txt || fail "bad script line not named: $(cat err.txt)"

expect_status 2 play --frames 20 --script missing.script
grep -q "missing.script" err.txt || fail "unreadable script not named"

touch not-a-dir
set +e; play --home "$WORK/not-a-dir/home" --frames 5 >out.txt 2>err.txt; status=$?; set -e
[ "$status" != 0 ] || fail "unwritable home accepted"
[ "$(wc -l < err.txt)" -ge 1 ] || fail "unwritable home gave no message"

expect_status 0 "$GAME" --version
grep -q "menagerie" out.txt || fail "--version says nothing"
echo "ok: bad input"
