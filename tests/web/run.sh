#!/usr/bin/env bash
# The browser build's tests (make web-test): the C++ library additions under node, then the game
# played by touch in headless Chromium. Expects 'make web' to have run.
# Usage: tests/web/run.sh [BUILD_WEB] [DESKTOP_GAME]
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=${1:-build-web}
GAME=${2:-build/menagerie}
export EM_CONFIG=$PWD/$OUT/cache/emscripten.cfg NODE_PATH=/usr/share/nodejs

[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund)
em++ -std=c++20 -O1 -include web/libcxx_compat.h tests/web/libcxx_compat_check.cpp -o "$OUT/libcxx_compat_check.js"
node --no-experimental-fetch "$OUT/libcxx_compat_check.js"
node tests/web/web_test.mjs "$OUT" "$GAME"
