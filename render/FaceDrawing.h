// The shaded picture as a vector drawing: the background, then every face in painter's order
// as a polygon through its integer pixel corners (the corners the picture is painted from), in
// its exact colour. Faces with no pixel in the picture are left out.
#pragma once

#include "VectorDrawing.h"

class DSurface;

// The width by height drawing; the surface's faces must be up to date.
VectorDrawing faceDrawing(const DSurface& surface, int width, int height);
