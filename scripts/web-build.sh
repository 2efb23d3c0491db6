#!/usr/bin/env bash
# Builds the browser version into build-web/: index.html, menagerie.js, menagerie.wasm, the data
# package (menagerie.data with its loader menagerie-data.js) and gzip copies that web-serve.py
# serves to browsers that take them. The libraries come from scripts/web-libs.sh (built once, into
# build-web/cache), the data set from the desktop build (built by 'make').
# Usage: scripts/web-build.sh [DESKTOP_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
DESKTOP=${1:-build}
OUT=build-web
JOBS=${WEB_JOBS:-4}

[ -f "$DESKTOP/data/catalog.dat" ] || { echo "web-build: no data set in $DESKTOP/data (run 'make build')" >&2; exit 1; }
bash scripts/web-libs.sh "$OUT/cache"
export EM_CONFIG=$PWD/$OUT/cache/emscripten.cfg
# Debian installs the JavaScript parser that the linker runs among its own node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ ! -f "$OUT/cmake/build.ninja" ]; then
  emcmake cmake -S . -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENAGERIE_TESTS=OFF \
    -DMENAGERIE_BENCH=OFF -DMENAGERIE_WEB_PREFIX="$PWD/$OUT/cache/prefix" \
    -DCMAKE_CXX_FLAGS="-include $PWD/web/libcxx_compat.h" > "$OUT/cmake-configure.log" ||
    { cat "$OUT/cmake-configure.log" >&2; exit 1; }
fi
cmake --build "$OUT/cmake" -j "$JOBS" --target menagerie

# The data a phone needs: the pictures of both resolution sets (the game picks one by the screen's
# real pixel size), the music and the fonts, less the large CJK fonts.
rm -rf "$OUT/stage" && mkdir -p "$OUT/stage"
cp -r "$DESKTOP/data" "$OUT/stage/data"
rm -rf "$OUT/stage/data/fonts/chinese" "$OUT/stage/data/fonts/korean" "$OUT/stage/data/.contentc-manifest"
python3 /usr/share/emscripten/tools/file_packager.py "$OUT/menagerie.data" --preload "$OUT/stage/data@/data" \
  --js-output="$OUT/menagerie-data.js" --no-heap-copy > /dev/null

cp "$OUT/cmake/menagerie.js" "$OUT/cmake/menagerie.wasm" "$OUT/"
data_bytes=$(stat -c %s "$OUT/menagerie.data")
sed "s/@DATA_BYTES@/$data_bytes/" src/platform/web/index.html > "$OUT/index.html"
for f in index.html menagerie.js menagerie-data.js menagerie.wasm menagerie.data; do
  gzip -9 -k -f -n "$OUT/$f"
done
rm -rf "$OUT/stage"
total=$(cat "$OUT"/*.gz | wc -c)
echo "web-build: $OUT/index.html ready; $(( total / 1024 / 1024 )) MiB to download compressed (aim: under 25 MiB)"
