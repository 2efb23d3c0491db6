#!/usr/bin/env bash
# Checks that every C++ source follows .clang-format; with --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h' 'tools/*.cpp' 'tools/*.h' 'server/*.cpp' 'server/*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/menagerie-format.$$; then
  grep -o '^[^:]*\.\(cpp\|h\):' /tmp/menagerie-format.$$ | sort -u | sed 's/:$//; s/^/  /'
  rm -f /tmp/menagerie-format.$$
  echo "These files do not follow .clang-format: run  bash scripts/check-format.sh --fix  and commit."
  exit 1
fi
rm -f /tmp/menagerie-format.$$
echo "formatting holds"
