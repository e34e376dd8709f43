#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Corvalen need.
# Idempotent: packages already present are left alone; runs apt-get as root, through sudo otherwise.
# Usage: scripts/install-deps.sh [--plots | --web | --browser-tests]   (--plots: only what scripts/plot-balance.py
# needs, matplotlib; --web: what scripts/web.sh needs to build the web version, emscripten and node; --browser-tests:
# that and Debian's chromium, which the web version's browser tests drive)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libx11-dev
  libstb-dev fonts-dejavu-core python3-fonttools xxd nlohmann-json3-dev
  # The window tests run the game on a virtual X server, which they then take away under it.
  xvfb
  # The install test checks the desktop entry and the metainfo with their validators.
  desktop-file-utils appstream
  # TO PHONE draws the save code's address as a QR code, which its end-to-end test reads back from a screenshot.
  libqrencode-dev zbar-tools
)
if [ "${1:-}" = "--plots" ]; then
  # The balance plots are not needed to build or test, so only their own command asks for them.
  packages=(python3-matplotlib)
fi
if [ "${1:-}" = "--web" ] || [ "${1:-}" = "--browser-tests" ]; then
  # emcc runs its JavaScript optimiser with node, which needs Debian's acorn; fonttools cuts the fonts, xxd embeds them.
  packages=(emscripten node-acorn cmake ninja-build libstb-dev fonts-dejavu-core python3-fonttools xxd nlohmann-json3-dev)
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
  fi
  if [ "$1" = "--browser-tests" ]; then
    # The save code's browser test reads the desktop game's QR code with zbarimg.
    packages+=(chromium zbar-tools)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is already installed."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1; then
  apt_get=(sudo apt-get)
else
  echo "install-deps: these packages are missing: ${missing[*]}" >&2
  echo "install-deps: run this script as root, or install sudo, to install them." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -q
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
