#include "Antialias.h"

#include "Parallel.h"

#include <cstdint>

DrawingSurface averageBlocks(const DrawingSurface& large, int factor, int width, int height)
{
    DrawingSurface small(width, height);
    const std::uint32_t count = static_cast<std::uint32_t>(factor * factor);
    parallelRanges(0, height, 16, [&](std::int64_t firstRow, std::int64_t endRow) {
        for (int y = static_cast<int>(firstRow); y < endRow; ++y) {
            std::uint32_t* const out = small.row(y);
            for (int x = 0; x < width; ++x) {
                std::uint32_t red = 0, green = 0, blue = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    const std::uint32_t* const in = large.row(y * factor + dy) + x * factor;
                    for (int dx = 0; dx < factor; ++dx) {
                        red += in[dx] >> 16 & 0xFF;
                        green += in[dx] >> 8 & 0xFF;
                        blue += in[dx] & 0xFF;
                    }
                }
                const auto mean = [count](std::uint32_t sum) { return (sum + count / 2) / count; };
                out[x] = 0xFF000000u | mean(red) << 16 | mean(green) << 8 | mean(blue);
            }
        }
    });
    return small;
}
