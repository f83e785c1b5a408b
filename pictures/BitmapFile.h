// The 8-bit Windows bitmap of a picture: file header, 40-byte information header, a 256-entry
// colour table (the palette's entries, then zeros), and bottom-up rows padded to 4 bytes, each
// pixel the index of the palette entry nearest its colour.
#pragma once

#include "Palette.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DrawingSurface;

// The file's bytes for the width by height picture at the top-left of picture.
std::string encodeBitmap(const DrawingSurface& picture, int width, int height, PaletteColors palette);

// The palette index of each pixel of the width by height picture at the top-left of picture,
// as the bitmap holds it: row y at rows + y * stride (bottom-up: the last row first).
void writePaletteIndices(const DrawingSurface& picture, int width, int height, PaletteColors palette,
                         std::uint8_t* rows, std::size_t stride, bool bottomUp);

// The palette index nearest to a pixel (0xFFRRGGBB) by squared RGB distance, the lowest index
// on a tie.
int nearestEntry(PaletteColors palette, std::uint32_t pixel);
