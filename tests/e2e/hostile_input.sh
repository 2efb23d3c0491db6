#!/usr/bin/env bash
# Scripts and saves that are not files, never end or hold odd white space: one line and exit 2, or
# a normal run, never a hang or a crash.
source "$(dirname "$0")/lib.sh"

# The run of lib.sh's play, as a command that timeout can start.
PLAY=("$GAME" --headless --fixed-step --seed 1 --data "$BUILD/data")

# Runs the command with a time limit; the status and both outputs are kept for the checks.
run() {
  set +e; timeout 20 "$@" >out.txt 2>err.txt; status=$?; set -e
  [ "$status" != 124 ] || fail "'$*' still ran after 20 s: it must not wait on what it reads"
}

expect_refused() {
  local what=$1; shift
  run "$@"
  [ "$status" = 2 ] || fail "$what: exited $status, not 2: $(cat out.txt err.txt | head -3)"
  [ "$(cat out.txt err.txt | wc -l)" = 1 ] || fail "$what: not one line: $(cat out.txt err.txt | head -3)"
}

# Form feeds, vertical tabs and carriage returns alone on a line are blank lines.
printf '\f\n\v\n\r\r\n \t\f\n5 quit\n' > spaces.script
run "${PLAY[@]}" --frames 20 --script spaces.script
[ "$status" = 0 ] || fail "a script with white-space-only lines ended with status $status: $(tail -3 err.txt)"

mkfifo pipe
mkdir folder
truncate -s 1G huge.script  # sparse
for script in pipe folder /dev/zero huge.script; do
  expect_refused "--script $script" "${PLAY[@]}" --frames 5 --script "$script"
  grep -q "cannot read script '$script': " err.txt || fail "--script $script: the file is not named: $(cat err.txt)"
done
grep -q "larger than" err.txt || fail "a huge script does not say why it was refused: $(cat err.txt)"

for command in dump check; do
  for save in pipe folder /dev/zero; do
    expect_refused "save $command $save" "$GAME" save "$command" "$save"
    grep -q "cannot read $save: not a regular file" out.txt ||
      fail "save $command $save does not say why: $(cat out.txt err.txt)"
  done
done
echo "ok: hostile input"
