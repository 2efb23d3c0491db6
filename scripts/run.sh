#!/usr/bin/env bash
# Starts the game in a window, or plays the scripted demo headless when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
shift || true
game="$build/menagerie"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
out="$build/demo"
mkdir -p "$out"
echo "No display found: playing the demo headless; screenshots go to $out/"
cd "$out"
exec "$game" --headless --fixed-step --seed 1 --home "$out/home" --script "$root/scripts/demo.script" "$@"
