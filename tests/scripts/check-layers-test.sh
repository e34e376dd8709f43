#!/usr/bin/env bash
# The layer check on a copy of the sources: an engine file made to include a game header, a game file made to
# include a backend, and a scene builder and the engine's interface made to include the renderer that only the
# backends may use, must each be named with its line, and the check must fail.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp -r "$repo/src" "$copy/src"
sed -i '1i #include "economy/GameController.h"' "$copy/src/platform/core/Engine.cpp"
sed -i '1i #include "platform/sdl/SdlWindow.h"' "$copy/src/train/Station.cpp"
sed -i '1i #include "platform/gles/UiRenderer.h"' "$copy/src/scenes/SceneCatalog.cpp"
sed -i '1i #include "platform/gles/GlyphAtlas.h"' "$copy/src/platform/ui/TextMeasure.cpp"
if output="$(bash "$repo/scripts/check-layers.sh" "$copy/src/LAYERS" "$copy" 2>&1)"; then
  echo "the check passed a tree with four wrong-way includes:"; echo "$output"; exit 1
fi
for expected in 'src/platform/core/Engine.cpp:1 includes "economy/GameController.h": platform/core may not include economy' \
                'src/train/Station.cpp:1 includes "platform/sdl/SdlWindow.h": train may not include platform/sdl' \
                'src/scenes/SceneCatalog.cpp:1 includes "platform/gles/UiRenderer.h": scenes may not include platform/gles' \
                'src/platform/ui/TextMeasure.cpp:1 includes "platform/gles/GlyphAtlas.h": platform/ui may not include platform/gles' \
                '4 include(s) break the layers'; do
  if ! grep -qF "$expected" <<<"$output"; then
    echo "missing from the check's output: $expected"; echo "$output"; exit 1
  fi
done
echo "the check names all four wrong-way includes and fails"
