#!/usr/bin/env bash
# Starts the game in the player's park (a small living one the first time), in a window, or plays
# the scripted demo headless when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
shift || true
game="$build/menagerie"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" --park --sample-park "$@"
fi
out="$build/demo"
mkdir -p "$out"
echo "No display found: playing the demo headless; screenshots go to $out/"
cd "$out"
exec "$game" --headless --fixed-step --seed 1 --home "$out/home" --park --sample-park \
  --script "$root/scripts/demo.script" "$@"
