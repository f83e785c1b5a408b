// Implicit surfaces: the torus (sqrt(x^2+y^2)-1)^2+z^2-0.16 in [-1.5,1.5]^2 x [-0.5,0.5],
// evaluated and cut into triangles at 256 cells a side on all cores. The peers (scikit-image's
// marching cubes, VTK's Flying Edges) are timed by scripts/implicit-peers.sh.
#include "Comparison.h"
#include "Parallel.h"
#include "Polygonisation.h"
#include "fonction.h"

#include <benchmark/benchmark.h>

namespace {

const Box kTorusBox{{-1.5, -1.5, -0.5}, {1.5, 1.5, 0.5}};

void implicitTorus(benchmark::State& state)
{
    setThreadCount(defaultThreadCount());
    const fonction F("(sqrt(x^2+y^2)-1)^2+z^2-0.16");
    const int cells = static_cast<int>(state.range(0));
    std::size_t triangles = 0;
    for (auto _ : state) {
        const Polygonisation p = polygonise(F, kTorusBox, cells);
        triangles = p.mesh.triangles.size();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

BENCHMARK(implicitTorus)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

const bool registered = addTarget({"torus at 256 cells: evaluation and polygonisation", "implicitTorus/256", "", 30.0});

}  // namespace
