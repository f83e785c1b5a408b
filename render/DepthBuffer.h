// The exact hidden surfaces' depth test: the nearness of every pixel drawn so far, and
// triangles drawn where they are nearest, for grids and meshes alike.
#pragma once

#include "DrawingSurface.h"
#include "Parallel.h"
#include "TrianglePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

// The nearness of every pixel drawn so far; minus infinity where only the background is.
class DepthBuffer {
public:
    // Filled on all cores only: a zeroing vector would first clear it on one.
    DepthBuffer(int width, int height)
        : w(width), depth(new double[static_cast<std::size_t>(width) * height])
    {
        const std::int64_t count = static_cast<std::int64_t>(width) * height;
        parallelRanges(0, count, 1 << 18, [&](std::int64_t first, std::int64_t end) {
            std::fill(depth.get() + first, depth.get() + end, -INFINITY);
        });
    }
    double* row(int y) { return depth.get() + static_cast<std::size_t>(y) * w; }
    const double* data() const { return depth.get(); }

private:
    int w;
    std::unique_ptr<double[]> depth;
};

// One triangle on rows [firstRow, endRow): value goes to the rows of out where it is nearest.
inline void drawTriangle(DrawingSurface& out, DepthBuffer& depth, const Point& a, const Point& b, const Point& c, double wa,
                  double wb, double wc, std::uint32_t value, int firstRow, int endRow)
{
    const double towardB = wb - wa, towardC = wc - wa;
    forEachTrianglePixel(a, b, c, out.width(), firstRow, endRow, [&](int y, int x, double lb, double lc) {
        double& nearness = depth.row(y)[x];
        const double w = wa + lb * towardB + lc * towardC;
        if (w >= nearness) {
            nearness = w;
            out.row(y)[x] = value;
        }
    });
}

