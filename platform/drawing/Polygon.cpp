// Even-odd polygon fill, sampling pixel centres, exact for any int coordinates.
//
// On the scanline through the centres of row y, an edge from (xt, yt) down to (xb, yb) crosses
// at x* = xt + (y + 1/2 - yt) dx / dy. Pixel x lies right of that crossing when x + 1/2 >= x*,
// so the edge's boundary is b = ceil(x* - 1/2) = ceil(N / D) with N = 2 xt dy + (2 (y - yt) + 1) dx
// - dy and D = 2 dy. A span [b1, b2) between two crossings therefore takes a centre lying on
// its left edge and not one lying on its right edge. From row to row N grows by 2 dx, so b
// is stepped with a quotient and a remainder; only the first row needs 128-bit products.
#include "DrawingSurface.h"

#include <algorithm>

namespace {

using Wide = __int128;

std::int64_t floorDiv(Wide n, Wide d)
{
    Wide q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0)))
        --q;
    return static_cast<std::int64_t>(q);
}

// ceil(n / d) for d > 0.
std::int64_t ceilDiv32(std::int32_t n, std::int32_t d)
{
    const std::int32_t q = n / d;
    return q + (n % d > 0 ? 1 : 0);
}

constexpr bool fitsSmall(std::int64_t v)
{
    return v > -8192 && v < 8192;
}

struct Edge {
    std::int64_t firstRow, endRow;  // rows [firstRow, endRow) cross this edge
    std::int64_t boundary;          // ceil(N / D) on the current row
    std::int64_t remainder;         // boundary * D - N, in [0, D)
    std::int64_t stepQuotient, stepRemainder, denominator;

    void start(std::int64_t xt, std::int64_t yt, std::int64_t xb, std::int64_t yb, std::int64_t row)
    {
        const std::int64_t dy = yb - yt, dx = xb - xt;
        denominator = 2 * dy;
        if (fitsSmall(xt) && fitsSmall(xb) && fitsSmall(yt) && fitsSmall(yb)) {
            // Pictures of up to 8192 pixels: N and D fit 32 bits, whose division is the cheapest.
            const std::int32_t n = static_cast<std::int32_t>(2 * xt * dy + (2 * (row - yt) + 1) * dx - dy);
            const std::int32_t d = static_cast<std::int32_t>(denominator);
            boundary = ceilDiv32(n, d);
            remainder = boundary * denominator - n;
            if (endRow - firstRow > 1) {
                const std::int32_t s = static_cast<std::int32_t>(2 * dx);
                stepQuotient = -ceilDiv32(-s, d);
                stepRemainder = 2 * dx - stepQuotient * denominator;
            }
        } else {
            const Wide n = Wide(2) * xt * dy + (Wide(2) * (row - yt) + 1) * dx - dy;
            boundary = -floorDiv(-n, denominator);
            remainder = static_cast<std::int64_t>(Wide(boundary) * denominator - n);
            stepQuotient = floorDiv(Wide(2) * dx, denominator);
            stepRemainder = 2 * dx - stepQuotient * denominator;
        }
    }

    void step()
    {
        boundary += stepQuotient;
        remainder -= stepRemainder;
        if (remainder < 0) {
            ++boundary;
            remainder += denominator;
        }
    }
};

}  // namespace

void DrawingSurface::polygon(const Point* points, int count)
{
    if (count < 2)
        return;
    if (!brush.null) {
        // Faces are quadrilaterals: their edges and crossings live on the stack.
        Edge localEdges[8];
        std::int64_t localCrossings[8];
        std::vector<Edge> manyEdges;
        std::vector<std::int64_t> manyCrossings;
        if (count > 8) {
            manyEdges.resize(static_cast<std::size_t>(count));
            manyCrossings.resize(static_cast<std::size_t>(count));
        }
        Edge* const edges = count > 8 ? manyEdges.data() : localEdges;
        std::int64_t* const crossings = count > 8 ? manyCrossings.data() : localCrossings;
        int edgeCount = 0;
        std::int64_t top = INT64_MAX, bottom = INT64_MIN;
        for (int i = 0; i < count; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % count];
            if (a.y == b.y)
                continue;  // a horizontal edge never meets a row of centres
            const Point& t = a.y < b.y ? a : b;
            const Point& d = a.y < b.y ? b : a;
            Edge edge{};
            edge.firstRow = std::max<std::int64_t>(t.y, 0);
            edge.endRow = std::min<std::int64_t>(d.y, h);  // start() reads both
            if (edge.firstRow >= edge.endRow)
                continue;
            edge.start(t.x, t.y, d.x, d.y, edge.firstRow);
            top = std::min(top, edge.firstRow);
            bottom = std::max(bottom, edge.endRow);
            edges[edgeCount++] = edge;
        }
        const std::uint32_t value = pixelOf(brush.color);
        for (std::int64_t y = top; y < bottom; ++y) {
            int crossingCount = 0;
            for (int e = 0; e < edgeCount; ++e) {
                Edge& edge = edges[e];
                if (y < edge.firstRow || y >= edge.endRow)
                    continue;
                crossings[crossingCount++] = edge.boundary;
                edge.step();
            }
            for (int k = 1; k < crossingCount; ++k)  // two to four crossings: insertion sort
                for (int m = k; m > 0 && crossings[m - 1] > crossings[m]; --m)
                    std::swap(crossings[m - 1], crossings[m]);
            for (int k = 0; k + 1 < crossingCount; k += 2)
                fillSpan(static_cast<int>(y), crossings[k], crossings[k + 1], value);
        }
    }
    if (!pen.null) {
        const Point saved = position;
        moveTo(points[count - 1].x, points[count - 1].y);
        for (int i = 0; i < count; ++i)
            lineTo(points[i].x, points[i].y);
        position = saved;
    }
}
