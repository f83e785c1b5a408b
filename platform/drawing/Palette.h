// The colours an 8-bit picture's pixels index (a logical palette): at most 256 entries, each
// the RGB of one index.
#pragma once

#include <cstdint>
#include <span>

struct PaletteEntry {
    std::uint8_t red, green, blue, flags;
};

using PaletteColors = std::span<const PaletteEntry>;
