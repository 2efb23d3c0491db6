#!/usr/bin/env bash
# Fails on an include that runs against the layers of src/: the framework is
# platform < base < resources < graphics < ui, each folder including only itself and those below;
# the game folders above it may use one another and the framework, but never a backend.
set -uo pipefail
src="${1:-$(dirname "$0")/../../src}"
cd "$src" || { echo "no source folder at $src"; exit 2; }

rank() {
  case "$1" in
    platform) echo 0 ;; base) echo 1 ;; resources) echo 2 ;; graphics) echo 3 ;; ui) echo 4 ;;
    *) echo 9 ;;
  esac
}

# The folder a path names: platform/common, platform/sdl, platform/curl and platform/web are folders
# of their own.
folder_of() {
  case "$1" in
    platform/common/*) echo platform/common ;;
    platform/sdl/*) echo platform/sdl ;;
    platform/curl/*) echo platform/curl ;;
    platform/web/*) echo platform/web ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

allowed() {  # from to -> 0 when a file of folder "from" may include folder "to"
  local from="$1" to="$2"
  [ "$from" = "$to" ] && return 0
  case "$to" in
    platform/curl) [ "$from" = platform/sdl ]; return ;;  # the SDL backend does HTTP over curl
    # The browser's backend is the SDL one with a few parts of its own, which SDL's build for a page takes.
    platform/web) [ "$from" = platform/sdl ]; return ;;
    platform/sdl) [ "$from" = platform/web ]; return ;;  # else only the application entry picks a backend
    platform/common)
      case "$from" in platform/sdl|platform/curl|platform/web) return 0 ;; *) return 1 ;; esac ;;
  esac
  case "$from" in
    platform/sdl|platform/curl|platform/web|platform/common) [ "$to" = platform ] ;;
    platform|base|resources|graphics|ui) [ "$(rank "$to")" -le "$(rank "$from")" ] ;;
    *) return 0 ;;
  esac
}

failures=0
while IFS= read -r file; do
  from=$(folder_of "$file")
  [ -z "$from" ] && continue  # main.cpp: the application entry may include anything
  while IFS= read -r line; do
    inc=${line#*\"}; inc=${inc%%\"*}
    to=$(folder_of "$inc")
    [ -z "$to" ] && continue
    if ! allowed "$from" "$to"; then
      echo "src/$file includes \"$inc\": $from may not include $to." \
           "Move what both need down to the lower layer, or reach it through a narrow interface."
      failures=$((failures + 1))
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the layers of src/ (see docs/architecture.md)."
  exit 1
fi
echo "layers hold"
