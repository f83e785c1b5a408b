// The appearance's costs against the plain picture it adds to: one whole frame of the default
// surface at grid 1024 into 1600 x 1600 on all cores, exact hidden surfaces, plain or with
// smooth shading, a colour map, a back colour, mesh lines.
#include "Comparison.h"
#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "Parallel.h"
#include "SurfaceRenderer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kGrid = 1024, kSide = 1600;

Appearance appearanceOf(int variant, HiddenSurfaces hidden)
{
    Appearance a;
    a.hidden = hidden;
    switch (variant) {
    case 1:
        a.shading = Shading::smooth;
        break;
    case 2:
        a.colorBy = ColorBy::height;
        break;
    case 3:
        a.backColor = Rgb{200, 60, 60};
        break;
    case 4:
        a.meshLines = 8;
        break;
    default:
        break;
    }
    return a;
}

// range(0): 0 plain, 1 smooth, 2 colour map, 3 back colour, 4 mesh lines; range(1): 1 exact.
void appearanceFrame(benchmark::State& state)
{
    setThreadCount(defaultThreadCount());
    DSurfaceParam surface(kGrid, kGrid);
    surface.setViewSize(kSide, kSide);
    centreSquare(surface, kSide, kSide);
    DrawingSurface picture(kSide, kSide);
    const Appearance appearance = appearanceOf(static_cast<int>(state.range(0)),
                                               state.range(1) == 1 ? HiddenSurfaces::exact : HiddenSurfaces::painter);
    for (auto _ : state) {
        surface.setIntervals(surface.uMin, surface.uMax, surface.vMin, surface.vMax);  // a refill
        draw(surface, picture, kSide, kSide, appearance);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(appearanceFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

bool registerTargets()
{
    const char* const names[] = {"", "smooth shading", "a colour map", "a back colour", "mesh lines"};
    const double bounds[] = {0, 1.5, 1.2, 1.2, 1.2};
    for (int hidden = 0; hidden <= 1; ++hidden)
        for (int v = 1; v <= 4; ++v) {
            const std::string suffix = std::string("/").append(std::to_string(hidden));
            addTarget({std::string(names[v]) + (hidden ? ", exact" : ", painter's") + ", against plain",
                       std::string("appearanceFrame/").append(std::to_string(v)).append(suffix),
                       std::string("appearanceFrame/0").append(suffix), bounds[v], true});
        }
    return true;
}

const bool registered = registerTargets();

}  // namespace
