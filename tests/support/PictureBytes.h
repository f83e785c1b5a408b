// Test helper: a picture's pixels as the PNG decoder gives them, to compare the two.
#pragma once

#include "DrawingSurface.h"

#include <cstdint>
#include <vector>

// RGB, top row first.
inline std::vector<std::uint8_t> rgbOf(const DrawingSurface& p)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            for (const int shift : {16, 8, 0})
                rgb.push_back(static_cast<std::uint8_t>(p.pixel(x, y) >> shift));
    return rgb;
}
