// The shaded picture as an SVG drawing, for papers and the web: a background rectangle, then
// every face in painter's order as an even-odd filled path through its integer pixel corners
// (the corners the picture is painted from, so that rasterised it matches the picture; moved a
// fraction of a pixel up and left, so that centres on an edge fall as the picture's do), in its
// exact colour. Colours are shared classes; faces with no pixel in the picture are left out.
#pragma once

#include <string>

class DSurface;

// The drawing of width by height pixels; the surface's faces must be up to date.
std::string encodeSvg(const DSurface& surface, int width, int height);
