// Settings shared by every place that sets up a surface's view the way the main window does.
#pragma once

#include "DSurface.h"

// Largest grid (cells along u and along v) that may be asked for: 4096 by 4096 faces already
// need about 1 GiB of mesh arrays.
constexpr int maxGridCells = 4096;

// Centres the square drawing area in a width by height drawing surface: the margin goes left
// and right of a wide one, above and below a tall one (integer halves).
void centreSquare(DSurface& surface, int width, int height);

// The light as the light dialog sets it: the three bar positions of the light (0 to 200, shown
// as -100 to 100; field = position / 100 - 1), the ambient light (0 to 255; the diffuse weight
// becomes 255 - ambient so that the two add up to 255), the reflexion rate and power.
LightSettings lightFromDialog(int x, int y, int z, int ambient, int rate, int power);
// A light field's bar position: trunc(field * 100 + 100).
int positionFromLight(float light);

// The warning shown once after a drawing in which some grid points failed.
extern const char* const mathWarningText;
extern const char* const mathWarningCaption;
