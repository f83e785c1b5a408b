// What is drawn over a finished picture by its appearance: the title, centred at the top, and
// the colour bar, at the right: the map as a strip 12 pixels wide and 60 % of the picture high,
// centred, its highest value at the top, with the range's ends written beside it. Text is white
// over a dark background, black over a light one (luma above 128).
#pragma once

#include "Appearance.h"
#include "DrawingSurface.h"

class DSurface;

// Whether the appearance draws anything over the picture.
inline bool hasOverlays(const Appearance& appearance)
{
    return appearance.colorBar || !appearance.title.empty();
}

// Over the width by height picture of surface (whose colours are up to date); with alpha, the
// overlays' pixels become opaque.
void drawOverlays(const DSurface& surface, const Appearance& appearance, DrawingSurface& picture, int width,
                  int height, bool withAlpha);
