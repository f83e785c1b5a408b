#!/usr/bin/env bash
# Draws every entry of the gallery with velmora-render, in the view its file gives, and puts
# them on one contact sheet, docs/gallery.png, each under its name. Needs ImageMagick's montage.
set -euo pipefail
source "$(dirname "$0")/sheet-setup.sh"
tiles=()
while read -r key name; do
  name=${name%%:*}
  "$renderer" --gallery "$key" -o "$work/$key.png" --size 128x128
  tiles+=(-label "$name" "$work/$key.png")
done < <("$renderer" --list-gallery)
montage "${tiles[@]}" -tile 10x -geometry +3+3 -pointsize 10 -colors 256 PNG8:docs/gallery.png
echo "docs/gallery.png: $(( ${#tiles[@]} / 3 )) surfaces"
