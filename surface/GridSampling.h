// The sampling grid: rows i = 0..nv along v and columns j = 0..nu along u, the parameters
// advancing by repeated float additions of (max - min) / cells, so that the last row and column
// reach the ends only within float precision.
#pragma once

#include "DVertex.h"

#include <cstdint>
#include <vector>

class fonction;

// The cells + 1 parameter values from min, widened to double as evaluation takes them.
std::vector<double> gridParameters(float min, float max, int cells);

// Every point of the nu by nv cells of [uLow, uHigh] x [vLow, vHigh] into points, in the grid
// layout (point (i, j) at i * (nu + 1) + j): each coordinate the float of its expression's value
// there. A point where any of the three failed (a math error, or an expression that cannot be
// evaluated) is put at the origin and, when failed is given, marked 1 there. True when some
// point failed.
bool sampleGrid(const fonction& x, const fonction& y, const fonction& z, float uLow, float uHigh, float vLow,
                float vHigh, int nu, int nv, DVertex* points, std::uint8_t* failed = nullptr);
