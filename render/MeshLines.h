// Mesh lines: every N-th grid line along u and along v (the last ones too when N divides the
// grid), drawn as the segments along the faces' edges (A to D and B to C along v, A to B and D
// to C along u), by the line rule of the drawing surface, width pixels wide across the line's
// major axis. A segment is drawn with the later in painter's order of the two faces that share
// it (so that the other does not paint over it), or with its face alone at the grid's edges and
// beside a face that is not drawn. The painter's order draws a face's segments right after the
// face; the exact mode draws a segment's pixel only where its nearness, interpolated along the
// segment, is within 1/1000 of the nearest face's there or nearer.
#pragma once

#include "DrawingSurface.h"
#include "LineSteps.h"

#include "DrawingSurface.h"

#include <cstdint>
#include <vector>

// The segments that the face whose first corner is a draws, as pairs of grid point indices;
// returns how many (0 to 4). drawsEdgeWith(b): whether it draws an edge it shares with the face
// whose first corner is b.
template <class DrawsEdgeWith>
int meshLineSegments(int a, int nu, int nv, int every, int segments[4][2], DrawsEdgeWith drawsEdgeWith)
{
    if (every <= 0)
        return 0;
    const int row = nu + 1;
    const int i = a / row, j = a % row;
    int count = 0;
    const auto add = [&](bool line, bool shared, int neighbour, int p, int q) {
        if (line && (!shared || drawsEdgeWith(neighbour))) {
            segments[count][0] = p;
            segments[count][1] = q;
            ++count;
        }
    };
    add(j % every == 0, j > 0, a - 1, a, a + row);                          // A to D
    add((j + 1) % every == 0, j + 1 < nu, a + 1, a + 1, a + row + 1);       // B to C
    add(i % every == 0, i > 0, a - row, a, a + 1);                          // A to B
    add((i + 1) % every == 0, i + 1 < nv, a + row, a + row, a + row + 1);   // D to C
    return count;
}

// Each face's place in painter's order, by its first corner's row and column: which of two
// faces comes later. Made only when mesh lines are drawn.
class PaintingOrder {
public:
    PaintingOrder(const class DSurface& surface, const class ProjectedGrid& grid, int every);
    // Whether face a draws the edge it shares with face b: a is later, or b is not drawn.
    bool later(int a, int b) const { return rank[index(b)] < rank[index(a)]; }

private:
    int index(int a) const { return (a / row) * (row - 1) + a % row; }
    int row;
    std::vector<std::int64_t> rank;  // -1 for a face not drawn
};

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

// Rows [first, end) of the segment p -> q, width wide, in colour.
void drawMeshSegment(DrawingSurface& target, const Point& p, const Point& q, std::uint32_t value, int width,
                     int firstRow, int endRow);

// The same where it is not hidden: wp and wq the nearness of its ends, depth the nearness of
// each pixel (row-major, target's width).
void drawMeshSegmentTested(DrawingSurface& target, const double* depth, const Point& p, const Point& q, double wp,
                           double wq, std::uint32_t value, int width, int firstRow, int endRow);

// How far beyond a segment's rows its pixels reach: a band must draw faces that far away.
inline int meshLineReach(int width)
{
    return width / 2 + 1;
}
