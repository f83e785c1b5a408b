#!/usr/bin/env bash
# docs/orientation.png: the axes of the two orientations, as the README shows them (ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/.."
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
panel() {  # title, the up axis's name, the away axis's name, output
  convert -size 220x170 xc:'#3d2748' -fill none -strokewidth 3 \
    -stroke '#e06060' -draw 'line 60,120 170,120' -draw 'polygon 170,114 182,120 170,126' \
    -stroke '#60d080' -draw 'line 60,120 60,30' -draw 'polygon 54,30 60,18 66,30' \
    -stroke '#70a0ff' -draw 'line 60,120 115,75' -draw 'polygon 110,70 122,69 117,80' \
    -stroke none -font "$font" -pointsize 15 -fill '#e06060' -annotate +186+125 x \
    -fill '#60d080' -annotate +70+28 "$2" -fill '#70a0ff' -annotate +124+72 "$3 (away)" \
    -fill '#eeeeee' -pointsize 14 -annotate +10+155 "$1" "$4"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
panel "classic: left-handed" y z "$work/classic.png"
panel "z-up: right-handed" z y "$work/z-up.png"
convert "$work/classic.png" "$work/z-up.png" +append -strip docs/orientation.png
