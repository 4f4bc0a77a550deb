#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the app's PNG pictures and icon sizes from their hand-drawn SVG sources, and the icon
# font the desk bundles from the whole Material Icons font.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing=()
command -v rsvg-convert >/dev/null 2>&1 || missing+=(librsvg2-bin)
command -v optipng >/dev/null 2>&1 || missing+=(optipng)
command -v pyftsubset >/dev/null 2>&1 || missing+=(fonttools)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "render-assets: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  echo "render-assets: installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# render SRC OUT WIDTH HEIGHT
render() {
  mkdir -p "$(dirname "$root/$2")"
  rsvg-convert -w "$3" -h "$4" -f png -o "$root/$2" "$root/$1"
}

img=assets/img
# The splash picture is drawn at the desk's default window size, so it shows unscaled there.
render "$img/src/bg.svg"     "$img/bg.png"     1280 720
for i in 1 2 3 4 5; do
  render "$img/src/up$i.svg" "$img/up$i.png"   160 120
done
render "$img/src/header.svg" "$img/header.png" 600 400
render "$img/src/logo.svg"   "$img/logo.png"   100 100
# The desk decodes these while it starts and hands over: unfiltered rows decode faster, and so
# does a palette, which optipng makes, without changing a pixel, of a picture of 256 colours or
# fewer. The splash picture, decoded before the first frame, has more: it is stored as a palette
# of its 256 most frequent colours.
optipng -quiet -f0 "$root/$img"/{bg,header,logo,up1,up2,up3,up4,up5}.png
python3 "$root/tools/png-palette.py" "$root/$img/bg.png"
optipng -quiet -f0 "$root/$img/bg.png"

icon=dist/linux/icons
for n in $(grep -x '[0-9]\+' "$root/$icon/sizes.txt"); do
  render "$icon/harrowlane-desk.svg" "$icon/hicolor/${n}x${n}/apps/harrowlane-desk.png" "$n" "$n"
done

# The desk shows a handful of icon glyphs, the ones src/theme/materialicons.cpp names: it bundles
# the icon font with those alone, the rest of the font's 2,000 glyphs left out.
codepoints=$(grep -o '0x[0-9a-f]\{4\}' "$root/src/theme/materialicons.cpp" | sed 's/^0x/U+/' | paste -sd, -)
pyftsubset "$root/assets/fonts/src/MaterialIcons-Regular.ttf" --unicodes="$codepoints" \
  --output-file="$root/assets/fonts/MaterialIcons-Regular.ttf"
