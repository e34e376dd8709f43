#!/usr/bin/env bash
# Builds Corvalen and starts the game: the README's play command. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
# The game alone: the tests and benchmarks are for whoever changes it, and would keep a player waiting.
cmake --build --preset release -j "$(nproc)" --target corvalen
exec build/release/corvalen "$@"
