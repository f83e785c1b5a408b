// A picture whose background is transparent: the surface drawn over its background and once
// more over another, so that the pixels that differ are the background's.
#pragma once

#include "DrawingSurface.h"

// From the two large pictures (factor times width by factor times height), the width by height
// picture with alpha in each pixel's top byte: each factor by factor block is one pixel whose
// alpha is the share of the block the surface covers, round(255 k / factor^2), and whose colour
// is the rounded mean of the covered pixels (so a block the surface covers whole is the
// antialiased picture's pixel, and with factor 1 every surface pixel is the picture's); a block
// the surface does not reach keeps the background's colour at alpha 0.
DrawingSurface transparentPicture(const DrawingSurface& over, const DrawingSurface& overOther, int factor, int width,
                                  int height, std::uint32_t background);

// The colour the second picture's background takes: unlike the first in every channel.
std::uint32_t otherBackground(std::uint32_t background);
