// Picture files of the default surface's picture (grid 256): the PNG and the 8-bit bitmap.
#include "BitmapFile.h"
#include "Comparison.h"
#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "PngFile.h"
#include "ShadePalette.h"
#include "SurfaceRenderer.h"
#include "Settings.h"

#include <benchmark/benchmark.h>

namespace {

DrawingSurface defaultPicture(int side)
{
    DSurfaceParam surface(256, 256);
    surface.setViewSize(side, side);
    centreSquare(surface, side, side);
    DrawingSurface picture(side, side);
    draw(surface, picture, side, side);
    return picture;
}

void pngFile(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const DrawingSurface picture = defaultPicture(side);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodePng(picture, side, side));
}

void bitmapFile(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const DrawingSurface picture = defaultPicture(side);
    const ShadePalette palette = buildPalette(64, 210, 127, 61, 39, 72);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeBitmap(picture, side, side, palette));
}

BENCHMARK(pngFile)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(bitmapFile)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

const bool targets = addTarget({"PNG file 800 x 800", "pngFile/800", "", 10}) &&
                     addTarget({"8-bit BMP file 800 x 800", "bitmapFile/800", "", 3});

}  // namespace
