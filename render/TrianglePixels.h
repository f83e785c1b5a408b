// The pixels of a triangle with their exact weights: a pixel whose centre the triangle covers
// (the polygon fill's rule) gets lb = S(C, A, P) / S(A, B, C) and lc = S(A, B, P) / S(A, B, C),
// the areas S exact integers at doubled coordinates, where the centre (x + 1/2, y + 1/2) is the
// lattice point (2x + 1, 2y + 1). The exact hidden surfaces weigh the corners' nearness with
// them, smooth shading its attributes.
#pragma once

#include "DrawingSurface.h"
#include "PolygonSpans.h"

#include <algorithm>
#include <cstdint>

namespace triangle_detail {

// Corners within +-2^28: every doubled area fits 64 bits; farther ones take 128.
inline bool fitsNarrow(const Point& p)
{
    constexpr int limit = 1 << 28;
    return p.x > -limit && p.x < limit && p.y > -limit && p.y < limit;
}

template <class Int, class Pixel>
void forEachPixel(const Point& a, const Point& b, const Point& c, int width, int firstRow, int endRow, Pixel pixel)
{
    const Int ax = Int(2) * a.x, ay = Int(2) * a.y, bx = Int(2) * b.x, by = Int(2) * b.y, cx = Int(2) * c.x,
              cy = Int(2) * c.y;
    const Int whole = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);  // S(A, B, C)
    if (whole == 0)
        return;  // no area, no pixel
    const double area = static_cast<double>(whole);
    const Point corners[3] = {a, b, c};
    forEachPolygonSpan(corners, 3, firstRow, endRow, [&](int y, std::int64_t from, std::int64_t to) {
        from = std::max<std::int64_t>(from, 0);
        to = std::min<std::int64_t>(to, width);
        const Int py = Int(2) * y + 1, px = Int(2) * from + 1;
        // S(C, A, P) and S(A, B, P) at the span's first centre, then exactly stepped: each
        // pixel to the right moves P by 2 in doubled coordinates.
        Int opposite = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
        Int last = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        const Int oppositeStep = Int(-2) * (ay - cy), lastStep = Int(-2) * (by - ay);
        for (std::int64_t x = from; x < to; ++x, opposite += oppositeStep, last += lastStep)
            pixel(y, static_cast<int>(x), static_cast<double>(opposite) / area, static_cast<double>(last) / area);
    });
}

template <class Int>
void weightsAt(const Point& a, const Point& b, const Point& c, int x, int y, double* lb, double* lc)
{
    const Int ax = Int(2) * a.x, ay = Int(2) * a.y, bx = Int(2) * b.x, by = Int(2) * b.y, cx = Int(2) * c.x,
              cy = Int(2) * c.y;
    const Int px = Int(2) * x + 1, py = Int(2) * y + 1;
    const double area = static_cast<double>((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
    *lb = static_cast<double>((ax - cx) * (py - cy) - (ay - cy) * (px - cx)) / area;
    *lc = static_cast<double>((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / area;
}

}  // namespace triangle_detail

// pixel(y, x, lb, lc) for each pixel of rows [firstRow, endRow) and columns [0, width) whose
// centre the triangle (a, b, c) covers.
template <class Pixel>
void forEachTrianglePixel(const Point& a, const Point& b, const Point& c, int width, int firstRow, int endRow,
                          Pixel pixel)
{
    using namespace triangle_detail;
    if (fitsNarrow(a) && fitsNarrow(b) && fitsNarrow(c))
        forEachPixel<std::int64_t>(a, b, c, width, firstRow, endRow, pixel);
    else
        forEachPixel<__int128>(a, b, c, width, firstRow, endRow, pixel);
}

// The weights forEachTrianglePixel gives the pixel (x, y) of a triangle that covers it.
inline void triangleWeights(const Point& a, const Point& b, const Point& c, int x, int y, double* lb, double* lc)
{
    using namespace triangle_detail;
    if (fitsNarrow(a) && fitsNarrow(b) && fitsNarrow(c))
        weightsAt<std::int64_t>(a, b, c, x, y, lb, lc);
    else
        weightsAt<__int128>(a, b, c, x, y, lb, lc);
}
