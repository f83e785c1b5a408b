// A drawing as an SVG file, for papers and the web: a background rectangle, then every shape
// as an even-odd filled path through its integer pixel corners (moved a fraction of a pixel up
// and left, so that rasterised, pixel centres on an edge fall as the painted picture's do), in
// its exact colour. Colours are shared classes.
#pragma once

#include "VectorDrawing.h"

#include <string>

std::string encodeSvg(const VectorDrawing& drawing);
