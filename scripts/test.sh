#!/usr/bin/env bash
# Builds Corvalen and runs every test: the README's test command.
# Usage: scripts/test.sh [PRESET...]   (default: ci; CI=true adds the sanitizer build, which uses clang, so
# both compilers' warnings are checked in two builds, and the web build with its browser tests; "web" alone builds
# the web version and runs the browser tests)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# One end-to-end test draws the balance plots, so the tests want matplotlib too.
scripts/install-deps.sh --plots

# Includes must point down the layers of src/LAYERS before anything is built.
bash scripts/check-layers.sh

presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
  presets=(ci)
  if [ "${CI:-}" = "true" ]; then
    presets+=(asan web)
  fi
fi

native=()
web=false
for preset in "${presets[@]}"; do
  if [ "$preset" = web ]; then
    web=true
  else
    native+=("$preset")
  fi
done

# The web version is built first: the native end-to-end tests run its node module against the native program.
if [ "$web" = true ]; then
  echo "== web: build"
  scripts/web.sh build
fi

jobs=$(nproc)
for preset in "${native[@]}"; do
  echo "== ${preset}: configure, build, test"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

if [ "$web" = true ]; then
  echo "== web: browser tests (Debian's chromium as a phone)"
  scripts/install-deps.sh --browser-tests
  (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund && node --test --test-concurrency=1)
fi
