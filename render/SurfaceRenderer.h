// The shaded renderer: the background over the whole client area, then every face as a filled
// quadrilateral without outline in its shade's colour, farthest first. Brings the mesh up to
// date on the way when the validity flags ask for it.
#pragma once

#include "ViewSettings.h"

class DSurface;
class DrawingSurface;

// Draws into target; the background covers the clientWidth by clientHeight client area (the
// target may be larger, as animation frames are). Leaves the null pen and the black brush
// selected.
void draw(DSurface& surface, DrawingSurface& target, int clientWidth, int clientHeight,
          HiddenSurfaces hidden = HiddenSurfaces::painter);

// The faces of sortedFaces, farthest first, onto target; a face with a corner that is not a
// number is not drawn. Shared with the filled preview.
void paintFaces(const DSurface& surface, DrawingSurface& target, HiddenSurfaces hidden = HiddenSurfaces::painter);
