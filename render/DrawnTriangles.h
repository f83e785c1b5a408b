// The triangles a shaded picture is painted from, in painter's order, each with its pixel
// corners, its corners' nearness (w = 1 / max(Z + eye, 1)) and its flat colour: a grid's faces
// as (A, B, C) and (A, C, D), a mesh's triangles as they are. What the vector drawings are made
// of. The surface must be up to date (bringUpToDate).
#pragma once

#include "Appearance.h"
#include "DrawnTriangle.h"

#include <vector>

class DSurface;

std::vector<DrawnTriangle> drawnTriangles(const DSurface& surface, const Appearance& appearance);

// Whether a polygon through these corners may hold a pixel centre of the width by height
// picture: its box reaches into the picture and is more than a line. Drawings leave out the
// others.
bool mayCoverPixels(const Point* corners, int count, int width, int height);
