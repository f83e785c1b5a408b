// The quick renderer that follows the mouse and draws the dialogs' samples, off-screen then
// copied in one transfer. Wire style (previewWire non-zero): white lines over the background
// through every step-th point of the full grid, no shading and no ordering. Full style: the
// surface resampled on previewNu by previewNv cells and drawn as the shaded renderer draws it.
// An implicit surface previews its mesh on coarser cells (previewTriangleMesh): its edges in
// white lines, or shaded.
#pragma once

#include "SurfaceRenderer.h"

class DSurface;
class DrawingSurface;

// Draws the clientWidth by clientHeight picture into target; the full style hides faces as
// hidden says, the wire style has no faces to hide. On return nu and nv are as on entry and
// mathErrorSeen is 0; after a full preview on a coarser grid the mesh arrays hold that grid
// (verticesValid 1), so a full drawing must refill first.
void drawPreview(DSurface& surface, DrawingSurface& target, int clientWidth, int clientHeight,
                 HiddenSurfaces hidden = HiddenSurfaces::painter);
