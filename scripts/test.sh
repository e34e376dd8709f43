#!/usr/bin/env bash
# Builds Corvalen and runs every test: the README's test command.
# Usage: scripts/test.sh [PRESET...]   (default: ci; CI=true adds the sanitizer build, which uses clang, so
# both compilers' warnings are checked in two builds)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# Includes must point down the layers of src/LAYERS before anything is built.
bash scripts/check-layers.sh

presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
  presets=(ci)
  if [ "${CI:-}" = "true" ]; then
    presets+=(asan)
  fi
fi

jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "== ${preset}: configure, build, test"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
