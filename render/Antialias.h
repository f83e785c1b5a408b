// Smooth edges: a picture drawn at factor times the size in each direction, each factor by
// factor block averaged into one pixel (per channel, rounded to nearest).
#pragma once

#include "DrawingSurface.h"

// large is at least factor * width by factor * height.
DrawingSurface averageBlocks(const DrawingSurface& large, int factor, int width, int height);
