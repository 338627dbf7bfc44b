#!/usr/bin/env bash
# Draws every icon of the program from the one picture icons/icon.svg:
# the application icon set in icons/, the window icon built into the program
# (src/lib/window_icon.rgba, raw 32 x 32 RGBA) and the page's icon.
# The outputs are committed; run this again only after changing the picture.
# Needs the Debian packages librsvg2-bin, imagemagick and icnsutils.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in rsvg-convert /usr/bin/convert png2icns; do
  command -v "$tool" >/dev/null || {
    echo "make-icons: $tool missing; apt-get install librsvg2-bin imagemagick icnsutils" >&2
    exit 1
  }
done

source=icons/icon.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# PNG32: keeps an alpha channel at every size, so each picture is 32-bit RGBA;
# -strip drops the time stamps, so running this again changes nothing.
render() { rsvg-convert -w "$1" -h "$1" "$source" | /usr/bin/convert - -strip "PNG32:$2"; }

for size in 16 24 32 48 64 128 256 512; do render "$size" "$work/$size.png"; done

cp "$work/32.png" icons/32x32.png
cp "$work/128.png" icons/128x128.png
cp "$work/256.png" icons/128x128@2x.png
/usr/bin/convert "$work"/{16,24,32,48,64,256}.png icons/icon.ico
png2icns icons/icon.icns "$work"/{16,32,48,128,256,512}.png >/dev/null
/usr/bin/convert "$work/32.png" -depth 8 rgba:src/lib/window_icon.rgba
cp "$source" ui/public/icon.svg
