// Perspective projection of view coordinates to pixels, shared by every renderer.
#pragma once

#include "DVertex.h"
#include "DrawingSurface.h"

class DSurface;

// The point on the projection plane (ProjectionPlane.h); the plane's window (planeWindow:
// xMin..xMax, yMin..yMax, or the framing's) maps onto the square drawing area at
// (offsetX, offsetY), y downwards, yMax on row -1. Coordinates truncate toward zero and saturate at the int range. False when
// the point is not a number: nothing is drawn through it.
bool projectPoint(const DSurface& surface, const DVertex& view, Point* pixel);
