// The surface model's stages on the default surface: filling the grid, rotating and shading
// the faces, and ordering them, beside std::sort of the same depth keys.
#include "Comparison.h"
#include "DSurfaceParam.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

void fillVertices(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DSurfaceParam surface(n, n);
    for (auto _ : state) {
        surface.fillVertices();
        benchmark::ClobberMemory();
    }
    // Counts vertices, not faces: n = 32 gives 33 * 33 = 1089 items per iteration.
    state.SetItemsProcessed(state.iterations() * (n + 1) * (n + 1));
}

void rotateFaces(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DSurfaceParam surface(n, n);
    // The rotation needs filled vertices; filling them once here keeps that cost out of the loop.
    surface.fillVertices();
    for (auto _ : state) {
        surface.rotateFaces();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

// Faces of the default view in grid order, with their depths.
std::vector<DFace> rotatedFaces(DSurfaceParam& surface)
{
    surface.fillVertices();
    surface.rotateFaces();
    // Copies the faces out of the surface, then sorts them by vertexIndex to undo the order they
    // were left in. Both sorting benchmarks thus start from the same grid order, with the depths
    // of the default view.
    std::vector<DFace> faces(surface.sortedFaces.get(), surface.sortedFaces.get() + surface.nu * surface.nv);
    std::sort(faces.begin(), faces.end(), [](const DFace& a, const DFace& b) { return a.vertexIndex < b.vertexIndex; });
    return faces;
}

void sortFaces(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DSurfaceParam surface(n, n);
    const std::vector<DFace> faces = rotatedFaces(surface);
    for (auto _ : state) {
        // Every iteration gets the same input again, and the pause keeps the copying out of the
        // time.
        state.PauseTiming();
        std::copy(faces.begin(), faces.end(), surface.faces.get());
        state.ResumeTiming();
        surface.sortFaces(n * n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

void stdSortFaces(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DSurfaceParam surface(n, n);
    const std::vector<DFace> faces = rotatedFaces(surface);
    std::vector<DFace> work(faces.size());
    for (auto _ : state) {
        // std::sort works in place: without a fresh copy, each iteration after the first would be
        // timed on faces already in order.
        state.PauseTiming();
        std::copy(faces.begin(), faces.end(), work.begin());
        state.ResumeTiming();
        // Greatest depth first. Faces of equal depth may come out in any order, as std::sort is
        // not stable.
        std::sort(work.begin(), work.end(), [](const DFace& a, const DFace& b) { return a.depth > b.depth; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

// The same three sizes are given to both sorts, since a comparison is printed only when both of
// its benchmarks have run.
BENCHMARK(fillVertices)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(rotateFaces)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(sortFaces)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(stdSortFaces)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The chain goes on to the next pair only because addComparison returns true. The item count is
// the number of faces, n * n, so 32 x 32 is reported per face over 1024 faces.
const bool registered = addComparison({"sortFaces vs std::sort, 32 x 32", "sortFaces/32", "stdSortFaces/32", 32 * 32, "face"}) &&
                        addComparison({"sortFaces vs std::sort, 256 x 256", "sortFaces/256", "stdSortFaces/256", 256 * 256, "face"}) &&
                        addComparison({"sortFaces vs std::sort, 1024 x 1024", "sortFaces/1024", "stdSortFaces/1024", 1024 * 1024, "face"});

}  // namespace
