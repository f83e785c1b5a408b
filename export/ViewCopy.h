// The copy of a view that an export draws, so that the window stays free meanwhile.
#pragma once

#include <memory>

class DSurface;

// view's definition (printed and read back), every angle exactly, its eye, light, shading
// weights, colours and preview settings, on a grid of the same size, sized width by height and
// centred as the window centres its square. With morphInto, the Transform from view into that
// surface (morphTowards), its factor at 1; none when the two cannot be blended.
std::unique_ptr<DSurface> copyOfView(const DSurface& view, int width, int height, const DSurface* morphInto = nullptr);
