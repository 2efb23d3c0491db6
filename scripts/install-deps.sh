#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the game needs.
# Safe to run again: it only installs what is missing. With "web", also what the browser build and
# its test need (the compiler, Chromium, node and npm where the machine has none).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev curl ca-certificates rapidjson-dev libcpp-httplib-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 libpq-dev postgresql libssl-dev openssl
  librsvg2-dev libcairo2-dev
  fonts-dejavu-core fonts-noto-cjk fonts-thai-tlwg fonts-noto-core
  xvfb xdotool imagemagick python3-xlib
)
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium python3 bzip2 xz-utils)
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
