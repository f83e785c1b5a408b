// A palette made for pictures whose colours are not the shade palette's (colour maps, smooth
// shading, a back colour, mesh lines), for the 8-bit files (BMP, GIF): the pictures' own
// colours when there are at most 256 of them, in ascending order of their RGB value; else
// median cut (Heckbert, 1982) over the colours weighted by their pixel counts. The box with the
// widest range in one channel (the first such box on a tie; red before green before blue) is
// split at the weighted median along that channel, its colours ordered by that channel and then
// by their RGB value, until there are 256 boxes or none can be split; each box gives the
// count-weighted mean of its colours, rounded to nearest. No dithering: each pixel then takes
// the nearest entry (BitmapFile's nearestEntry). Deterministic, whatever the thread count.
#pragma once

#include "Palette.h"

#include <vector>

class DrawingSurface;

// The palette for the width by height top-left of every picture.
std::vector<PaletteEntry> paletteFor(const std::vector<const DrawingSurface*>& pictures, int width, int height);
