#!/usr/bin/env bash
# Renders the committed PNG icons from resources/desktop/velorin.svg (needs rsvg-convert, Debian
# package librsvg2-bin). Run it after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../resources/desktop"
for side in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$side" -h "$side" velorin.svg -o "icons/velorin-$side.png"
done
