#!/usr/bin/env bash
# Builds Corvalen and starts the game: the README's play command. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/corvalen "$@"
