#!/usr/bin/env bash
# Builds Corvalen for release and installs it under PREFIX: the game, its menu entry, its icons and its metainfo,
# so it shows up in the desktop's menu. Usage: scripts/install.sh [PREFIX]   (default: ~/.local, no root needed)
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="${1:-$HOME/.local}"
case "$prefix" in
  /*) ;;
  *) prefix="$PWD/$prefix" ;;  # the menu entry names the game by its full path
esac

scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target corvalen
cmake --install build/release --prefix "$prefix"

# Desktops read their menu and icon caches; refreshing them is a courtesy, so a missing tool is no failure.
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$prefix/share/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -f "$prefix/share/icons/hicolor/index.theme" ]; then
  gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
fi

echo "install: Corvalen is in $prefix/bin/corvalen, and in the desktop's menu under Games"
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "install: $prefix/bin is not on the PATH; the menu entry works anyway, or add it to start corvalen by name" ;;
esac
