// The colour maps' tables (ColorMaps.cpp names their sources) and the colour of a value.
#pragma once

#include "Appearance.h"

#include <array>
#include <cmath>
#include <cstdint>

struct Rgb8 {
    std::uint8_t red, green, blue;
};

const std::array<Rgb8, 256>& colorMapTable(ColorMap map);

// The entry for value on [low, high]: round(255 (value - low) / (high - low)), clamped to
// 0..255; a value that is not a number takes entry 0.
inline int colorMapEntry(double value, double low, double high)
{
    const double t = (value - low) / (high - low) * 255.0;
    if (!(t > 0.0))
        return 0;
    if (t >= 255.0)
        return 255;
    return static_cast<int>(std::lround(t));
}
