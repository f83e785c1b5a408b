// The copy of a view that is drawn elsewhere (an export, another thread, a front), so that the
// view itself stays free meanwhile.
#pragma once

#include <memory>

class DSurface;

// view's definition (its expressions' trees copied: the copy draws exactly what view draws),
// every angle exactly, its eye, light, shading weights, colours, preview settings and
// appearance, on a grid of the same size, sized width by height and centred as the window
// centres its square. With morphInto, the Transform from view into that surface
// (morphTowards), its factor at 1; none when the two cannot be blended.
std::unique_ptr<DSurface> copyForDrawing(const DSurface& view, int width, int height,
                                         const DSurface* morphInto = nullptr);
