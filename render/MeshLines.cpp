#include "MeshLines.h"

#include "DSurface.h"
#include "LineSteps.h"
#include "Parallel.h"
#include "ProjectedGrid.h"

#include <cmath>

PaintingOrder::PaintingOrder(const DSurface& surface, const ProjectedGrid& grid, int every) : row(surface.nu + 1)
{
    if (every <= 0)
        return;
    const std::int64_t count = static_cast<std::int64_t>(surface.nu) * surface.nv;
    rank.assign(static_cast<std::size_t>(count), -1);
    parallelRanges(0, count, grain::cheapItems, [&](std::int64_t first, std::int64_t end) {
        Point quad[4];
        for (std::int64_t k = first; k < end; ++k) {
            const int a = surface.sortedFaces[k].vertexIndex;
            if (grid.faceCorners(a, quad))
                rank[static_cast<std::size_t>(index(a))] = k;
        }
    });
}


void drawMeshSegment(DrawingSurface& target, const Point& p, const Point& q, std::uint32_t value, int width,
                     int firstRow, int endRow)
{
    forEachSegmentPixel(target, p, q, width, firstRow, endRow,
                        [&](int x, int y, std::int64_t, std::int64_t) { target.row(y)[x] = value; });
}

void drawMeshSegmentTested(DrawingSurface& target, const double* depth, const Point& p, const Point& q, double wp,
                           double wq, std::uint32_t value, int width, int firstRow, int endRow)
{
    const std::size_t stride = static_cast<std::size_t>(target.width());
    forEachSegmentPixel(target, p, q, width, firstRow, endRow, [&](int x, int y, std::int64_t i, std::int64_t steps) {
        const double w = wp + (wq - wp) * (static_cast<double>(i) / static_cast<double>(steps));
        const double nearest = depth[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
        if (!(nearest > -INFINITY) || w >= nearest * (1.0 - 1e-3))
            target.row(y)[x] = value;
    });
}
