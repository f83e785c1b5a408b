/*
 * Works out colours in two forms: packed values for drawing, and a table of entries whose two
 * ramps meet around the background colour. Both are integer channels cut to 8 bits at the end, so
 * the clamping has to come before the cut.
 */
#include "ShadePalette.h"

#include "CheckedMath.h"
#include "DSurface.h"

#include <algorithm>

int clamp255(int v)
{
    // A negative v passes through, and the mask in paletteColor would turn -1 into 255.
    return v < 256 ? v : 255;
}

ColorRef paletteColor(int r, int g, int b)
{
    // Red sits in the lowest byte: (255, 128, 0) gives 0x020080FF.
    return 0x02000000u | static_cast<ColorRef>(clamp255(b) & 0xFF) << 16 |
           static_cast<ColorRef>(clamp255(g) & 0xFF) << 8 | static_cast<ColorRef>(clamp255(r) & 0xFF);
}

ColorRef shadeColor(const DSurface& surface, int diffuseShade, int specularShade)
{
    // For c = 200, diffuse 128 and specular 40 the sum is 140.39, cut to 140.
    const auto channel = [&](int c) { return truncateToInt(c * diffuseShade / 255.0 + specularShade); };
    return paletteColor(channel(surface.surfRed), channel(surface.surfGreen), channel(surface.surfBlue));
}

ShadePalette buildPalette(int surfRed, int surfGreen, int surfBlue, int backRed, int backGreen, int backBlue)
{
    ShadePalette entries{};
    const auto entry = [](int r, int g, int b) {
        return PaletteEntry{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                            paletteReserved};
    };
    // Multiplying first keeps the precision; the last step stays just below the surface colour, as
    // 127 * 200 / 128 = 198.
    for (int i = 0; i < 128; ++i)
        entries[i] = entry(i * surfRed / 128, i * surfGreen / 128, i * surfBlue / 128);
    entries[backgroundEntry] = entry(backRed, backGreen, backBlue);
    for (int i = 129; i < paletteSize; ++i) {
        // The added part grows from 3 at i = 129 to 255 at i = 192, so the ramp ends in white
        // whatever the surface colour.
        const auto highlight = [i](int c) { return std::min(255, 255 * (i - 128) / 64 + c); };
        entries[i] = entry(highlight(surfRed), highlight(surfGreen), highlight(surfBlue));
    }
    return entries;
}

ShadePalette buildPalette(const DSurface& surface)
{
    return buildPalette(surface.surfRed, surface.surfGreen, surface.surfBlue, surface.backRed, surface.backGreen,
                        surface.backBlue);
}
