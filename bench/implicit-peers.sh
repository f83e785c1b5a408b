#!/usr/bin/env bash
# The torus (sqrt(x^2+y^2)-1)^2+z^2-0.16 in [-1.5,1.5]^2 x [-0.5,0.5] at CELLS cells a side
# (default 256): sampled with NumPy and contoured with scikit-image's marching cubes, and the
# same samples contoured by VTK's Flying Edges (vtkFlyingEdges3D); then Velmora's evaluation
# and polygonisation, and its polygonisation alone of the same samples (bench/ImplicitBench.cpp).
# Each figure is the best of several runs, printed beside its target.
set -euo pipefail
cd "$(dirname "$0")/.."
cells=${1:-256}
# The peers are installed by scripts/install-deps.sh bench (make bench runs it).
/usr/bin/python3 -c 'import skimage, vtk' 2>/dev/null ||
  { echo "scikit-image or VTK is missing: run scripts/install-deps.sh bench" >&2; exit 1; }
build=${BUILD_DIR:-build}
[ -x "$build/bench/velmora_bench" ] || { echo "$build/bench/velmora_bench is missing: make build makes it" >&2; exit 1; }

read -r numpy_skimage flying_edges vtk_threads < <(/usr/bin/python3 - "$cells" <<'PY'
import sys, time
import numpy as np
from skimage import measure
import vtk
from vtk.util import numpy_support
n = int(sys.argv[1]) + 1
def sample():
    x = np.linspace(-1.5, 1.5, n); z = np.linspace(-0.5, 0.5, n)
    X, Y, Z = np.meshgrid(x, x, z, indexing="ij")
    return (np.sqrt(X**2 + Y**2) - 1)**2 + Z**2 - 0.16
best = 1e9
for _ in range(3):
    t = time.perf_counter()
    volume = sample()
    measure.marching_cubes(volume, 0.0)
    best = min(best, time.perf_counter() - t)
volume = sample().astype(np.float32)
image = vtk.vtkImageData()
image.SetDimensions(n, n, n)
image.SetSpacing(3.0 / (n - 1), 3.0 / (n - 1), 1.0 / (n - 1))
image.SetOrigin(-1.5, -1.5, -0.5)
image.GetPointData().SetScalars(numpy_support.numpy_to_vtk(volume.ravel(order="F"), deep=True))
fe = None
fastest = 1e9
for _ in range(7):
    fe = vtk.vtkFlyingEdges3D()
    fe.SetInputData(image)
    fe.SetValue(0, 0.0)
    fe.ComputeNormalsOff()
    fe.ComputeGradientsOff()
    fe.ComputeScalarsOff()
    t = time.perf_counter()
    fe.Update()
    fastest = min(fastest, time.perf_counter() - t)
threads = vtk.vtkSMPTools.GetEstimatedNumberOfThreads()
print(best * 1000, fastest * 1000, threads)
PY
)
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
"$build/bench/velmora_bench" --benchmark_filter="^(implicitTorus|polygoniseSampledTorus)/$cells\$" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_out="$csv" \
  --benchmark_out_format=csv >/dev/null 2>&1
ours=$(grep '_median' "$csv" | sed 's/"//g')
evaluate=$(grep '^implicitTorus' <<<"$ours" | cut -d, -f3)
alone=$(grep '^polygoniseSampledTorus' <<<"$ours" | cut -d, -f3)
printf 'torus at %d cells, on %d cores (VTK on %d threads)\n' "$cells" "$(nproc)" "$vtk_threads"
printf '%-62s %10.1f ms\n' "NumPy sampling and scikit-image marching cubes" "$numpy_skimage"
printf '%-62s %10.1f ms   target <= 30 ms (%.0fx faster than scikit-image)\n' \
  "Velmora: evaluation and polygonisation" "$evaluate" "$(echo "$numpy_skimage / $evaluate" | bc -l)"
printf '%-62s %10.1f ms\n' "VTK Flying Edges on the sampled volume" "$flying_edges"
printf '%-62s %10.1f ms   target <= Flying Edges (%.2fx its time)\n' \
  "Velmora: polygonisation alone of the same samples" "$alone" "$(echo "$alone / $flying_edges" | bc -l)"
