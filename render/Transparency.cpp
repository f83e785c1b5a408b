#include "Transparency.h"

#include "Parallel.h"

#include <cstdint>

DrawingSurface transparentPicture(const DrawingSurface& over, const DrawingSurface& overOther, int factor, int width,
                                  int height, std::uint32_t background)
{
    DrawingSurface small(width, height);
    const std::uint32_t count = static_cast<std::uint32_t>(factor * factor);
    parallelRanges(0, height, 16, [&](std::int64_t firstRow, std::int64_t endRow) {
        for (int y = static_cast<int>(firstRow); y < endRow; ++y) {
            std::uint32_t* const out = small.row(y);
            for (int x = 0; x < width; ++x) {
                std::uint32_t red = 0, green = 0, blue = 0, covered = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    const std::uint32_t* const a = over.row(y * factor + dy) + x * factor;
                    const std::uint32_t* const b = overOther.row(y * factor + dy) + x * factor;
                    for (int dx = 0; dx < factor; ++dx) {
                        if ((a[dx] & 0xFFFFFF) != (b[dx] & 0xFFFFFF))
                            continue;
                        ++covered;
                        red += a[dx] >> 16 & 0xFF;
                        green += a[dx] >> 8 & 0xFF;
                        blue += a[dx] & 0xFF;
                    }
                }
                if (covered == 0) {
                    out[x] = background & 0xFFFFFF;
                    continue;
                }
                const auto mean = [covered](std::uint32_t sum) { return (sum + covered / 2) / covered; };
                const std::uint32_t alpha = (255 * covered + count / 2) / count;
                out[x] = alpha << 24 | mean(red) << 16 | mean(green) << 8 | mean(blue);
            }
        }
    });
    return small;
}

std::uint32_t otherBackground(std::uint32_t background)
{
    return ~background & 0xFFFFFF;
}
