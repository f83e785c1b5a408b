// Lines: the all-octant Bresenham walk from the start point, clipped by walking only the steps
// whose major coordinate lies on the surface.
#include "DrawingSurface.h"

#include <algorithm>

namespace {

using Wide = __int128;

}  // namespace

void DrawingSurface::lineTo(int x, int y)
{
    const std::int64_t x0 = position.x, y0 = position.y;
    position = {x, y};
    if (pen.null)
        return;
    const std::int64_t dx = x - x0, dy = y - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    if (major == 0)
        return;
    const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const std::int64_t majorExtent = xMajor ? w : h;
    const std::int64_t minorExtent = xMajor ? h : w;

    // Steps i in [0, major) whose major coordinate majorStart + i * majorSign is on the surface.
    std::int64_t first, end;
    if (majorSign > 0) {
        first = std::max<std::int64_t>(0, -majorStart);
        end = std::min<std::int64_t>(major, majorExtent - majorStart);
    } else {
        first = std::max<std::int64_t>(0, majorStart - majorExtent + 1);
        end = std::min<std::int64_t>(major, majorStart + 1);
    }
    if (first >= end)
        return;
    // Minor offset at step i: floor((2 i minor + major) / (2 major)), stepped by 2 minor.
    const std::int64_t denominator = 2 * major;
    const Wide n = Wide(2) * first * minor + major;
    std::int64_t offset = static_cast<std::int64_t>(n / denominator);
    std::int64_t remainder = static_cast<std::int64_t>(n % denominator);
    const std::int64_t stepQuotient = (2 * minor) / denominator;
    const std::int64_t stepRemainder = (2 * minor) % denominator;
    const std::uint32_t value = pixelOf(pen.color);
    for (std::int64_t i = first; i < end; ++i) {
        const std::int64_t m = majorStart + i * majorSign;
        const std::int64_t n2 = minorStart + offset * minorSign;
        if (n2 >= 0 && n2 < minorExtent) {
            if (xMajor)
                row(static_cast<int>(n2))[m] = value;
            else
                row(static_cast<int>(m))[n2] = value;
        }
        offset += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= denominator) {
            ++offset;
            remainder -= denominator;
        }
    }
}
