#include "MeshLines.h"

#include "LineSteps.h"

#include <cmath>

int meshLineSegments(int a, int nu, int nv, int every, int segments[4][2])
{
    if (every <= 0)
        return 0;
    const int row = nu + 1;
    const int i = a / row, j = a % row;
    int count = 0;
    const auto add = [&](int p, int q) {
        segments[count][0] = p;
        segments[count][1] = q;
        ++count;
    };
    if (j % every == 0)
        add(a, a + row);  // A to D: the u-line at column j
    if (i % every == 0)
        add(a, a + 1);  // A to B: the v-line at row i
    if (j + 1 == nu && nu % every == 0)
        add(a + 1, a + row + 1);  // B to C
    if (i + 1 == nv && nv % every == 0)
        add(a + row, a + row + 1);  // D to C
    return count;
}

namespace {

// put(x, y, i, steps) for each pixel of the segment, widened across its major axis, on rows
// [firstRow, endRow) and inside the target.
template <class Put>
void forEachSegmentPixel(const DrawingSurface& target, const Point& p, const Point& q, int width, int firstRow,
                         int endRow, Put put)
{
    const std::int64_t w = target.width(), h = target.height();
    const int before = (width - 1) / 2, after = width / 2;
    forEachLinePixel(p.x, p.y, q.x, q.y, w, h,
                     [&](std::int64_t x, std::int64_t y, std::int64_t i, std::int64_t steps, bool xMajor) {
                         for (int k = -before; k <= after; ++k) {
                             const std::int64_t px = xMajor ? x : x + k, py = xMajor ? y + k : y;
                             if (py >= firstRow && py < endRow && py >= 0 && py < h && px >= 0 && px < w)
                                 put(static_cast<int>(px), static_cast<int>(py), i, steps);
                         }
                     });
}

}  // namespace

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
