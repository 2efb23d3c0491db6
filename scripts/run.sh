#!/usr/bin/env bash
# Starts the game as a player meets it (the splash, the title screen, the nickname the first time,
# the loading screen and the player's own park) in a window, or plays the scripted demo headless at
# 1280 x 720 and 800 x 480 when there is no display.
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
for size in 1280x720 800x480; do
  # The script taps buttons by name, so it plays on any size; each size names its own screenshots.
  awk -v size="$size" '
    $2 == "screenshot" { sub(/^demo-/, "demo-" size "-", $3) }
    { print }' "$root/scripts/demo.script" > "demo-$size.script"
  rm -rf "$out/home-$size"
  "$game" --headless --fixed-step --seed 1 --home "$out/home-$size" --size "$size" --frames 1800 \
    --script "demo-$size.script" "$@"
done
