#!/usr/bin/env bash
# Draws one surface flat, smooth, colour-mapped, two-sided and with mesh lines with
# velmora-render and puts the five side by side in docs/appearance.png, each under its options.
# Needs ImageMagick's montage.
set -euo pipefail
source "$(dirname "$0")/sheet-setup.sh"
surface=examples/klein-bottle.vlm
common=(--grid 32 --size 260x260 --hidden exact --angles 60,20,10)
tiles=()
draw() {
  local name=$1 label=$2
  shift 2
  "$renderer" "$surface" "${common[@]}" "$@" -o "$work/$name.png"
  tiles+=(-label "$label" "$work/$name.png")
}
draw flat "flat (the default)"
draw smooth "--shading smooth" --shading smooth
draw map "--color-by height" --shading smooth --color-by height --color-map viridis
draw sides "--back-color 220,70,60" --shading smooth --back-color 220,70,60
draw lines "--mesh-lines 4" --mesh-lines 4
montage "${tiles[@]}" -tile 5x -geometry +4+4 -pointsize 14 docs/appearance.png
echo "docs/appearance.png"
