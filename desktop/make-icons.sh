#!/usr/bin/env bash
# Makes the icon's PNG sizes from its SVG with Debian's ImageMagick (packages imagemagick and librsvg2-bin, which
# reads SVG for it), for the desktop install.
# Run it after changing icons/net.corvalen.Corvalen.svg; the PNGs it writes are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/icons"

convert=/usr/bin/convert
if ! [ -x "$convert" ]; then
  echo "make-icons: $convert is missing: install Debian's imagemagick (apt-get install imagemagick)" >&2
  exit 1
fi
if ! command -v rsvg-convert >/dev/null; then
  echo "make-icons: ImageMagick reads SVG through rsvg-convert: install Debian's librsvg2-bin" >&2
  exit 1
fi
for size in 16 24 32 48 64 128 256 512; do
  # Rendered large, then scaled down, so the small sizes are smooth.
  "$convert" -background none -density 384 net.corvalen.Corvalen.svg -resize "${size}x${size}" \
    -strip "PNG32:net.corvalen.Corvalen-${size}.png"
  echo "icons/net.corvalen.Corvalen-${size}.png"
done
