// The shade palette and the colour of every face: a ramp from black to the surface colour
// (entries 0 to 127), the background (128), and a ramp from the surface colour to white (129
// to 192). Drawing asks for palette-relative colours; on a true-colour surface they are drawn
// exactly, and the 8-bit bitmap export maps every pixel to its nearest entry.
#pragma once

#include "DrawingSurface.h"
#include "Palette.h"

#include <array>
#include <cstdint>

class DSurface;

constexpr int paletteSize = 193;
constexpr int backgroundEntry = 128;
constexpr std::uint8_t paletteReserved = 0x01;  // PC_RESERVED: the entry may be animated
using ShadePalette = std::array<PaletteEntry, paletteSize>;

// v when v < 256, else 255 (the values given are never negative).
int clamp255(int v);
// The palette-relative colour 0x02bbggrr of (r, g, b), each clamped and cut to 8 bits.
ColorRef paletteColor(int r, int g, int b);
// The colour of a face of surface: per channel trunc(c * diffuse / 255.0 + specular) for the
// surface colour channel c.
ColorRef shadeColor(const DSurface& surface, int diffuseShade, int specularShade);
// The 193 entries for the surface colour (r, g, b) and the background colour, all reserved.
ShadePalette buildPalette(int surfRed, int surfGreen, int surfBlue, int backRed, int backGreen, int backBlue);
ShadePalette buildPalette(const DSurface& surface);
