// Lines: the all-octant Bresenham walk from the start point, clipped by walking only the steps
// whose major coordinate lies on the surface.
#include "DrawingSurface.h"
#include "LineSteps.h"

void DrawingSurface::lineTo(int x, int y)
{
    const std::int64_t x0 = position.x, y0 = position.y;
    position = {x, y};
    if (pen.null)
        return;
    const std::uint32_t value = pixelOf(pen.color);
    forEachLinePixel(x0, y0, x, y, w, h, [&](std::int64_t px, std::int64_t py, std::int64_t, std::int64_t, bool) {
        if (px >= 0 && px < w && py >= 0 && py < h)
            row(static_cast<int>(py))[px] = value;
    });
}
