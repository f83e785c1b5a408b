// Mesh lines: every N-th grid line along u and along v (the last ones too when N divides the
// grid), drawn as the segments along the faces' edges, each from its face's first corner side
// to the next (A to D along v, A to B along u, B to C and D to C for the far lines), by the
// line rule of the drawing surface, width pixels wide across the line's major axis. The
// painter's order draws a face's segments right after the face; the exact mode draws a
// segment's pixel only where its nearness, interpolated along the segment, is within 1/1000 of
// the nearest face's there or nearer.
#pragma once

#include "DrawingSurface.h"

// The segments of the face whose first corner is a, as pairs of grid point indices; returns
// how many (0 to 4).
int meshLineSegments(int a, int nu, int nv, int every, int segments[4][2]);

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
