// Every grid point rotated and projected to its pixel once, on all cores: the same pixels as
// doing it per face. The rare points that are no number are marked apart, keeping the points
// compact for the face loops, which read them in painting order.
#pragma once

#include "DrawingSurface.h"

#include <cstdint>
#include <vector>

class DSurface;

class ProjectedGrid {
public:
    explicit ProjectedGrid(const DSurface& surface);

    // The corners A, B, C, D of the face whose first grid point is a, in the polygon's order;
    // false when one of them is no number (the face is not drawn).
    bool faceCorners(int a, Point quad[4]) const
    {
        if (!undefined.empty() && (undefined[a] | undefined[a + 1] | undefined[a + row + 1] | undefined[a + row]))
            return false;
        quad[0] = points[a];
        quad[1] = points[a + 1];
        quad[2] = points[a + row + 1];
        quad[3] = points[a + row];
        return true;
    }

private:
    int row;  // points per grid row
    std::vector<Point> points;
    std::vector<std::uint8_t> undefined;  // empty when every point is a number
};
