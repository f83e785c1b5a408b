// The points of a grid's edges (its first and last rows and columns) that coincide: a torus's
// seam, a sphere's poles, a cylinder's ends. Smooth shading gives them one normal; the mesh
// export joins them.
#pragma once

#include "DVertex.h"

#include <cstdint>
#include <vector>

// The size coincidence is measured against: the diagonal of the box around the finite points
// of the (nu + 1) x (nv + 1) grid.
double gridSize(const DVertex* points, int nu, int nv);

// Groups of two or more edge points within tolerance of one another, each group's indices in
// increasing order: the edge points are taken in increasing index order and each joins the
// group of an earlier one within tolerance (the first found among the cells of side tolerance
// around it, searched from offset (-1, -1, -1) to (1, 1, 1), z fastest, each cell's points in
// the order they came), else starts its own. Points that are not finite, or for which usable
// (when given) is 0, take no part.
std::vector<std::vector<int>> seamGroups(const DVertex* points, int nu, int nv, double tolerance,
                                         const std::uint8_t* usable = nullptr);

// The tolerance both use: 1/10000 of the grid's size.
inline double seamTolerance(const DVertex* points, int nu, int nv)
{
    return 1e-4 * gridSize(points, nu, nv);
}
