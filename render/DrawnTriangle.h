// One triangle a shaded picture is painted from: its pixel corners, its corners' nearness
// (w = 1 / max(Z + eye, 1)) and its flat colour.
#pragma once

#include "DrawingSurface.h"

#include <cstdint>

struct DrawnTriangle {
    Point corner[3];
    double nearness[3];
    ColorRef color;
    std::int32_t face;  // the face's place in painter's order: a face's two triangles share it
};
