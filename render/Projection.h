// Perspective projection of view coordinates to pixels, shared by every renderer.
#pragma once

#include "DVertex.h"
#include "DrawingSurface.h"

class DSurface;

// d = Z + eyeDistance; nearer than 1 (at or behind the viewer) the point is scaled by 50
// without division, so it does not flip to the other side. The projection-plane window
// xMin..xMax, yMin..yMax maps onto the square drawing area at (offsetX, offsetY), y downwards,
// yMax on row -1. Coordinates truncate toward zero and saturate at the int range. False when
// the point is not a number: nothing is drawn through it.
bool projectPoint(const DSurface& surface, const DVertex& view, Point* pixel);
