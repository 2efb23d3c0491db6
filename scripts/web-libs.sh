#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, SDL2_image with libpng and zlib,
# SDL2_ttf with freetype, SDL2_mixer with WAV only) from Debian source packages, with
# Emscripten, into a cache inside the web build folder. Each library is built once: a stamp
# file marks it done. The machine's apt configuration is left alone: a private source list
# and list folder live in the cache.
# Usage: scripts/web-libs.sh CACHE_DIR   (prints nothing else on a warm cache)
set -euo pipefail

C=$(realpath -m "${1:?usage: web-libs.sh CACHE_DIR}")
mkdir -p "$C/apt/lists/partial" "$C/apt/parts" "$C/src" "$C/work" "$C/prefix" "$C/stamps"
JOBS=${WEB_JOBS:-4}

# Emscripten's own configuration freezes its cache; use a copy with a private, writable one.
export EM_CONFIG="$C/emscripten.cfg"
if [ ! -f "$EM_CONFIG" ]; then
  sed 's/^FROZEN_CACHE = True/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$EM_CONFIG"
  printf "\nCACHE = '%s/em-cache'\n" "$C" >> "$EM_CONFIG"
fi

fetched=0
fetch_source() {  # $1 = source package; leaves its unpacked tree under $C/src
  if [ "$fetched" = 0 ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$C/apt/parts/src.sources"
    APT=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$C/apt/parts"
         -o Dir::State::Lists="$C/apt/lists" -o Dir::Cache="$C/apt/cache")
    mkdir -p "$C/apt/cache/archives/partial"
    apt-get "${APT[@]}" update -qq
    fetched=1
  fi
  (cd "$C/src" && apt-get "${APT[@]}" source --download-only -qq "$1")
}

unpack() {  # $1 = source package, $2 = glob of its upstream tarball; prints the unpacked dir
  local tarball
  tarball=$(ls "$C"/src/$2 2>/dev/null | head -n1 || true)
  if [ -z "$tarball" ]; then fetch_source "$1" >&2; tarball=$(ls "$C"/src/$2 | head -n1); fi
  rm -rf "$C/work/$1" && mkdir -p "$C/work/$1"
  tar -xf "$tarball" -C "$C/work/$1" --strip-components=1
  echo "$C/work/$1"
}

cmake_lib() {  # $1 = name, $2 = source dir, rest = CMake options
  local name=$1 src=$2; shift 2
  emcmake cmake -S "$src" -B "$C/work/$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$C/prefix" -DCMAKE_PREFIX_PATH="$C/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$C/prefix" -DBUILD_SHARED_LIBS=OFF "$@" > "$C/work/$name.log" 2>&1
  cmake --build "$C/work/$name-build" -j "$JOBS" >> "$C/work/$name.log" 2>&1
  cmake --install "$C/work/$name-build" >> "$C/work/$name.log" 2>&1
}

build() {  # $1 = name, $2 = source package, $3 = tarball glob, rest = CMake options
  local name=$1 pkg=$2 glob=$3; shift 3
  [ -f "$C/stamps/$name" ] && return 0
  echo "web-libs: building $name (once; log in $C/work/$name.log)"
  local dir; dir=$(unpack "$pkg" "$glob")
  if ! cmake_lib "$name" "$dir" "$@"; then
    tail -n 30 "$C/work/$name.log" >&2; echo "web-libs: $name failed" >&2; exit 1
  fi
  rm -rf "$dir" "$C/work/$name-build"
  touch "$C/stamps/$name"
}

# zlib's CMake file wants the Windows resources Debian's tarball leaves out: its configure is enough.
if [ ! -f "$C/stamps/zlib" ]; then
  echo "web-libs: building zlib (once; log in $C/work/zlib.log)"
  dir=$(unpack zlib 'zlib_*.orig.tar.*')
  if ! (cd "$dir" && emconfigure ./configure --static --prefix="$C/prefix" && emmake make -j "$JOBS" libz.a &&
        emmake make install) > "$C/work/zlib.log" 2>&1; then
    tail -n 30 "$C/work/zlib.log" >&2; echo "web-libs: zlib failed" >&2; exit 1
  fi
  rm -rf "$dir"
  touch "$C/stamps/zlib"
fi
build libpng libpng1.6 'libpng1.6_*.orig.tar.*' -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$C/prefix" -DZLIB_LIBRARY="$C/prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$C/prefix/include"
build freetype freetype 'freetype_*.orig.tar.*' -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$C/prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$C/prefix/include"
build sdl2 libsdl2 'libsdl2_*.orig.tar.*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2_image libsdl2-image 'libsdl2-image_*.orig.tar.*' -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2_ttf libsdl2-ttf 'libsdl2-ttf_*.orig.tar.*' -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
build sdl2_mixer libsdl2-mixer 'libsdl2-mixer_*.orig.tar.*' -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
