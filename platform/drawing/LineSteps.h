// The pixels of a line by the rule DrawingSurface::lineTo draws it with: one a step of the
// major axis (x when |dx| = |dy|) from the start point, the minor offset at step i being
// i * dminor / dmajor rounded to nearest, halves away from the start; the end point is not
// drawn. For whoever colours the pixels itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// pixel(x, y, i, steps, xMajor) for each step i in [0, steps) of the line from (x0, y0) to
// (x1, y1) whose major coordinate lies in [0, width) (x major) or [0, height) (y major); the
// minor coordinate is not checked.
template <class Pixel>
void forEachLinePixel(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t width,
                      std::int64_t height, Pixel pixel)
{
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    if (major == 0)
        return;
    const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const std::int64_t majorExtent = xMajor ? width : height;

    // Steps i in [0, major) whose major coordinate majorStart + i * majorSign is inside.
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
    const __int128 n = __int128(2) * first * minor + major;
    std::int64_t offset = static_cast<std::int64_t>(n / denominator);
    std::int64_t remainder = static_cast<std::int64_t>(n % denominator);
    const std::int64_t stepQuotient = (2 * minor) / denominator;
    const std::int64_t stepRemainder = (2 * minor) % denominator;
    for (std::int64_t i = first; i < end; ++i) {
        const std::int64_t m = majorStart + i * majorSign;
        const std::int64_t o = minorStart + offset * minorSign;
        if (xMajor)
            pixel(m, o, i, major, true);
        else
            pixel(o, m, i, major, false);
        offset += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= denominator) {
            ++offset;
            remainder -= denominator;
        }
    }
}
