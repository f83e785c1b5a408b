#include "ExactFaces.h"

#include "DSurface.h"
#include "DrawingSurface.h"
#include "FaceBands.h"
#include "Parallel.h"
#include "PolygonSpans.h"
#include "ProjectedGrid.h"
#include "ShadeColors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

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

private:
    int w;
    std::unique_ptr<double[]> depth;
};

// Corners within +-2^28: every doubled area fits 64 bits; farther ones take 128.
bool fitsNarrow(const Point& p)
{
    constexpr int limit = 1 << 28;
    return p.x > -limit && p.x < limit && p.y > -limit && p.y < limit;
}

// One triangle on rows [firstRow, endRow). Areas are at doubled coordinates, where a pixel
// centre (x + 1/2, y + 1/2) is the lattice point (2x + 1, 2y + 1).
template <class Int>
void drawTriangle(DrawingSurface& target, DepthBuffer& depth, const Point& a, const Point& b, const Point& c,
                  double wa, double wb, double wc, std::uint32_t value, int firstRow, int endRow)
{
    const Int ax = Int(2) * a.x, ay = Int(2) * a.y, bx = Int(2) * b.x, by = Int(2) * b.y, cx = Int(2) * c.x,
              cy = Int(2) * c.y;
    const Int whole = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);  // S(A, B, C)
    if (whole == 0)
        return;  // no area, no pixel
    const double area = static_cast<double>(whole);
    const double towardB = wb - wa, towardC = wc - wa;
    const int width = target.width();
    const Point corners[3] = {a, b, c};
    forEachPolygonSpan(corners, 3, firstRow, endRow, [&](int y, std::int64_t from, std::int64_t to) {
        from = std::max<std::int64_t>(from, 0);
        to = std::min<std::int64_t>(to, width);
        std::uint32_t* const pixels = target.row(y);
        double* const nearness = depth.row(y);
        const Int py = Int(2) * y + 1, px = Int(2) * from + 1;
        // S(C, A, P) and S(A, B, P) at the span's first centre, then exactly stepped: each
        // pixel to the right moves P by 2 in doubled coordinates.
        Int opposite = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
        Int last = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        const Int oppositeStep = Int(-2) * (ay - cy), lastStep = Int(-2) * (by - ay);
        for (std::int64_t x = from; x < to; ++x, opposite += oppositeStep, last += lastStep) {
            const double lb = static_cast<double>(opposite) / area;
            const double lc = static_cast<double>(last) / area;
            const double w = wa + lb * towardB + lc * towardC;
            if (w >= nearness[x]) {
                nearness[x] = w;
                pixels[x] = value;
            }
        }
    });
}

void drawTriangle(DrawingSurface& target, DepthBuffer& depth, const Point& a, const Point& b, const Point& c,
                  double wa, double wb, double wc, std::uint32_t value, int firstRow, int endRow)
{
    if (fitsNarrow(a) && fitsNarrow(b) && fitsNarrow(c))
        drawTriangle<std::int64_t>(target, depth, a, b, c, wa, wb, wc, value, firstRow, endRow);
    else
        drawTriangle<__int128>(target, depth, a, b, c, wa, wb, wc, value, firstRow, endRow);
}

}  // namespace

void paintFacesExact(const DSurface& surface, DrawingSurface& target)
{
    const ProjectedGrid grid(surface, true);
    const ShadeColors colors(surface);
    DepthBuffer depth(target.width(), target.height());
    drawFacesInBands(surface, grid, target.height(), [&](const DFace& face, int firstRow, int endRow) {
        Point quad[4];
        double w[4];
        grid.faceCorners(face.vertexIndex, quad);
        grid.faceNearness(face.vertexIndex, w);
        const std::uint32_t value = pixelOf(colors(face.diffuseShade, face.specularShade));
        drawTriangle(target, depth, quad[0], quad[1], quad[2], w[0], w[1], w[2], value, firstRow, endRow);
        drawTriangle(target, depth, quad[0], quad[2], quad[3], w[0], w[2], w[3], value, firstRow, endRow);
    });
}
