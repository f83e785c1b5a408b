// Settings shared by every place that sets up a surface's view the way the main window does.
#pragma once

class DSurface;

// Largest grid (cells along u and along v) that may be asked for: 4096 by 4096 faces already
// need about 1 GiB of mesh arrays.
constexpr int maxGridCells = 4096;

// Centres the square drawing area in a width by height drawing surface: the margin goes left
// and right of a wide one, above and below a tall one (integer halves).
void centreSquare(DSurface& surface, int width, int height);

// The light dialog's bar positions (0 to 200) and the light fields: field = position / 100 - 1,
// position = trunc(field * 100 + 100).
float lightFromPosition(int position);
int positionFromLight(float light);

// The warning shown once after a drawing in which some grid points failed.
extern const char* const mathWarningText;
extern const char* const mathWarningCaption;
