#!/usr/bin/env bash
# Renders the default surface at the same grid and picture size with velmora-render, with
# gnuplot (pm3d, depth order, lighting) and with matplotlib's plot_surface, and prints the
# wall time of each (median of several runs) and its ratio to velmora-render's; then the start-up,
# the largest grid and a GIF of a turn. Each figure is printed beside its target.
# Usage: bench/peers.sh [GRID] [WIDTHxHEIGHT]   (default 256 800x800)
set -euo pipefail
cd "$(dirname "$0")/.."

grid=${1:-256}
size=${2:-800x800}
width=${size%x*}
height=${size#*x}
runs=${RUNS:-7}

# The peers are installed by scripts/install-deps.sh bench (make bench runs it).
for tool in gnuplot bc hyperfine; do
  command -v $tool >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh bench" >&2; exit 1; }
done
/usr/bin/python3 -c 'import matplotlib, numpy' 2>/dev/null ||
  { echo "matplotlib is missing: run scripts/install-deps.sh bench" >&2; exit 1; }

build=${BUILD_DIR:-build}
renderer=$build/app/velmora-render
[ -x "$renderer" ] || { echo "$renderer is missing: make build makes it" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP_PICTURES:-}" ] && trap 'cp "$work"/*.png "$KEEP_PICTURES"/; rm -rf "$work"' EXIT

points=$((grid + 1))
cat > "$work/surface.gp" <<GP
set terminal png size $width,$height
set output '$work/gnuplot.png'
set parametric
set urange [0:12]
set vrange [-pi:pi]
set isosamples $points,$points
set samples $points,$points
set pm3d depthorder lighting primary 0.5 specular 0.6
set style fill solid
unset colorbox
unset key
unset border
unset tics
splot u*sin(v), u*cos(v), -7*sin(u+0.0001)/(u+0.0001) with pm3d
GP

cat > "$work/surface.py" <<PY
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
from matplotlib.colors import LightSource
u, v = np.meshgrid(np.linspace(0, 12, $points), np.linspace(-np.pi, np.pi, $points))
x, y, z = u * np.sin(v), u * np.cos(v), -7 * np.sin(u + 0.0001) / (u + 0.0001)
fig = plt.figure(figsize=($width / 100, $height / 100), dpi=100)
ax = fig.add_subplot(projection="3d")
ax.plot_surface(x, y, z, rstride=1, cstride=1, color=(0.25, 0.82, 0.5), shade=True,
                lightsource=LightSource(azdeg=225, altdeg=45), linewidth=0, antialiased=False)
ax.set_axis_off()
fig.savefig("$work/matplotlib.png")
PY

# Median wall time of a command, in seconds, measured by hyperfine (no shell in between).
median_time() {
  hyperfine -N -w 1 -r "$runs" --export-csv "$work/time.csv" "$*" >/dev/null 2>&1
  sed -n 2p "$work/time.csv" | awk -F, '{print $4}'
}

ours=$(median_time "$renderer" -o "$work/velmora.png" --grid "$grid" --size "$size")
gp=$(median_time gnuplot "$work/surface.gp")
mpl=$(median_time /usr/bin/python3 "$work/surface.py")
start_up=$(median_time "$renderer" --version)
largest=$(median_time "$renderer" -o "$work/largest.png" --grid 4096 --size 1600x1600)
turn=$(median_time "$renderer" --turn y --grid 64 --size 640x480 -o "$work/turn.gif")

# The stages of one picture (fill, rotate and order, paint) in a fresh process, as --time prints
# them: the median over the runs, on one thread and on all cores.
stages() {
  for _ in $(seq "$runs"); do
    "$renderer" --grid 1024 --size 1600x1600 --time -o "$work/stages.png" "$@" |
      awk '/^(fill|rotate and order|paint) / {sum += $(NF - 1)} END {print sum}'
  done | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}
stages_one=$(stages --threads 1)
stages_all=$(stages)

# A ratio or a time beside its target.
verdict() { if [ "$(echo "$1" | bc -l)" = 1 ]; then echo met; else echo MISSED; fi; }
printf 'on %s cores\n' "$(nproc)"
printf '%-40s %10s %8s %10s\n' "renderer (grid $grid, $size)" "seconds" "ratio" "target"
printf '%-40s %10.3f %8.2f\n' "velmora-render" "$ours" 1
ratio=$(echo "$gp / $ours" | bc -l)
printf '%-40s %10.3f %8.2f %10s  %s\n' "gnuplot pm3d depthorder lighting" "$gp" "$ratio" ">= 30" "$(verdict "$ratio >= 30")"
ratio=$(echo "$mpl / $ours" | bc -l)
printf '%-40s %10.3f %8.2f %10s  %s\n' "matplotlib plot_surface" "$mpl" "$ratio" ">= 80" "$(verdict "$ratio >= 80")"
printf '%-40s %10.4f %8s %10s  %s\n' "velmora-render --version" "$start_up" "" "<= 0.003" "$(verdict "$start_up <= 0.003")"
printf '%-40s %10.3f %8s %10s  %s\n' "velmora-render grid 4096, 1600x1600 PNG" "$largest" "" "<= 1.5" "$(verdict "$largest <= 1.5")"
printf '%-40s %10.3f %8s %10s  %s\n' "36 frames --turn y, grid 64, 640x480 GIF" "$turn" "" "<= 0.5" "$(verdict "$turn <= 0.5")"
ratio=$(echo "$stages_one / $stages_all" | bc -l)
printf '%-40s %10.1f %8.2f %10s  %s\n' "stages, grid 1024 1600x1600, fresh (ms)" "$stages_all" "$ratio" ">= 5" "$(verdict "$ratio >= 5")"
