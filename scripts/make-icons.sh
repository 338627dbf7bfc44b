#!/usr/bin/env bash
# Draws every icon of the program from the one picture icons/icon.svg:
# the application icon set in icons/, the window icon built into the program
# (src/lib/window_icon.rgba, raw 32 x 32 RGBA), the page's icon and the web app's
# icons in icons/web.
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

for size in 16 24 32 48 64 128 192 256 512; do render "$size" "$work/$size.png"; done

cp "$work/32.png" icons/32x32.png
cp "$work/128.png" icons/128x128.png
cp "$work/256.png" icons/128x128@2x.png
/usr/bin/convert "$work"/{16,24,32,48,64,256}.png icons/icon.ico
png2icns icons/icon.icns "$work"/{16,32,48,128,256,512}.png >/dev/null
/usr/bin/convert "$work/32.png" -depth 8 rgba:src/lib/window_icon.rgba
cp "$source" ui/public/icon.svg

# The web app's icons. A maskable icon is cut to the launcher's shape, which always
# keeps the middle circle of 80 % of its width: the picture, drawn at three quarters
# of the size, stands in that circle on a full square of its own background. iOS
# draws its home-screen icon (180 x 180) from a full square too, rounding it itself.
background=$(sed -n 's/.*<rect [^>]*fill="\(#[0-9a-fA-F]*\)".*/\1/p' "$source" | head -n 1)
full_square() {
  render $(($1 * 3 / 4)) "$work/inner.png"
  /usr/bin/convert -size "$1x$1" "xc:$background" "$work/inner.png" -gravity center -composite \
    -strip "PNG32:$2"
}
mkdir -p icons/web
cp "$work/192.png" icons/web/192x192.png
cp "$work/512.png" icons/web/512x512.png
full_square 512 icons/web/maskable-512x512.png
full_square 180 icons/web/apple-touch-icon.png
