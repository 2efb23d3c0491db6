#!/usr/bin/env bash
# Builds the two-layer fixture twice: without an upward call its link checks must build, with one
# the lower layer's link check must fail on the undefined upper symbol.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="${1:?usage: link_check.sh WORK_DIR}"
rm -rf "$work"
build() {  # dir upward
  cmake -S "$here/link_fixture" -B "$work/$1" -G Ninja -DUPWARD_CALL="$2" >"$work/$1.log" 2>&1 &&
    cmake --build "$work/$1" >>"$work/$1.log" 2>&1
}
mkdir -p "$work"
if ! build clean OFF; then
  cat "$work/clean.log"; echo "FAIL: the fixture without an upward call does not build"; exit 1
fi
if build upward ON; then
  echo "FAIL: a call from the lower layer into the upper one linked"; exit 1
fi
if ! grep -q "UpperAnswer" "$work/upward.log"; then
  cat "$work/upward.log"; echo "FAIL: the build failed, but not on the upward symbol"; exit 1
fi
echo "ok: an upward call fails the lower layer's link check"
