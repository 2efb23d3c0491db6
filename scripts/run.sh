#!/usr/bin/env bash
# Starts the game in a window, or plays the scripted demo headless when there is no display.
set -euo pipefail
build=${1:-build}
shift || true
game="$build/menagerie"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
out="$build/demo"
mkdir -p "$out"
echo "No display found: playing the demo headless; screenshots go to $out/"
cd "$out"
exec "../menagerie" --headless --fixed-step --seed 1 --home "$PWD/home" \
  --script "$(cd - >/dev/null; pwd)/scripts/demo.script" "$@"
