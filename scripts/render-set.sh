#!/usr/bin/env bash
# Draws a fixed set of pictures, meshes and animations with one velmora-render into a folder,
# at the given thread count, so that two builds (or two thread counts) can be compared byte
# for byte:  scripts/render-set.sh RENDER OUT THREADS;  cmp -s, or diff <(cd A; md5sum *) ...
set -euo pipefail
render=$1
out=$2
threads=${3:-0}
examples=$(cd "$(dirname "$0")/../examples" && pwd)
mkdir -p "$out"
t=()
[ "$threads" != 0 ] && t=(--threads "$threads")
n=0
draw() {
  n=$((n + 1))
  "$render" "${t[@]}" "$@" 2>>"$out/stderr.txt" || echo "status $? for: $*" >>"$out/stderr.txt"
}
for surface in "$examples"/*.vlm; do
  name=$(basename "$surface" .vlm)
  draw "$surface" --grid 48 --size 320x240 -o "$out/$name.png"
  draw "$surface" --grid 40 --size 200x200 --hidden exact -o "$out/$name-exact.png"
done
for grid in 1 2 7 32 129 512 1024; do
  draw --grid "$grid" --size 640x480 -o "$out/grid$grid.png"
  draw --grid "$grid" --size 300x200 --hidden exact -o "$out/grid$grid-exact.png"
done
draw --size 1x1 -o "$out/tiny.png"
draw --size 3000x50 --grid 64 -o "$out/wide.bmp"
draw --size 1600x1600 --grid 256 -o "$out/large.png"
draw --size 333x777 --grid 64 --hidden exact --antialias 3 -o "$out/antialias.png"
draw --preview wire --grid 64 --preview-grid 16 -o "$out/wire.png"
draw --preview full --grid 64 --preview-grid 16 -o "$out/full.bmp"
draw --light 100,-100,0 --ambient 200 --rate 40 --power 0 --eye 90 --angles 10,-20,300 -o "$out/light.png"
draw --surface-color 255,0,12 --background 0,0,0 --grid 20 -o "$out/colours.bmp"
draw "$examples/klein-bottle.vlm" --grid 96 --mesh "$out/klein.obj"
draw "$examples/torus.vlm" --grid 33 --mesh "$out/torus.stl"
draw --turn y --grid 24 --size 160x120 --frame-delay 70 -o "$out/turn.gif"
draw --morph "$examples/torus.vlm" --grid 16 --size 120x90 -o "$out/morph%02d.png"
draw "$examples/boy-surface.vlm" --grid 48 -o "$out/boy.svg"
# The appearance, both hidden-surface modes.
for hidden in painter exact; do
  draw "$examples/torus.vlm" --grid 64 --hidden "$hidden" --shading smooth -o "$out/smooth-$hidden.png"
  draw "$examples/seashell.vlm" --grid 64 --hidden "$hidden" --color-by height --color-map turbo -o "$out/map-$hidden.png"
  draw "$examples/moebius-strip.vlm" --grid 40 --hidden "$hidden" --back-color 200,40,40 --mesh-lines 4 \
    --mesh-color 255,255,255 -o "$out/sides-$hidden.png"
  draw --implicit 'x*x+y*y+z*z-1' --cells 24 --hidden "$hidden" --shading smooth -o "$out/implicit-$hidden.png"
done
draw "$examples/torus.vlm" --grid 48 --color-by u --color-range 0,3 -o "$out/map-u.bmp"
draw --implicit 'x*x*x*x-5*x*x+y*y*y*y-5*y*y+z*z*z*z-5*z*z+11.8' --cells 32 --mesh "$out/tangle.stl"
# Every gallery entry in its own view.
while read -r key rest; do
  draw --gallery "$key" --size 160x120 -o "$out/gallery-$key.png"
done < <("$render" --list-gallery)
echo "$n commands into $out"
