#!/usr/bin/env bash
# Draws every surface of examples/ with velmora-render and puts them on one contact sheet,
# docs/examples.png, each under its file name. Needs ImageMagick's montage.
set -euo pipefail
source "$(dirname "$0")/sheet-setup.sh"
tiles=()
for file in examples/*.vlm; do
  name=$(basename "$file")
  "$renderer" "$file" -o "$work/${name%.vlm}.png" --size 240x240 --grid 48
  tiles+=(-label "$name" "$work/${name%.vlm}.png")
done
montage "${tiles[@]}" -tile 5x -geometry +4+4 -pointsize 14 docs/examples.png
echo "docs/examples.png: $(( ${#tiles[@]} / 3 )) surfaces"
