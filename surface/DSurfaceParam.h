#pragma once

#include "DSurface.h"

// A surface sampled from its own three expressions.
class DSurfaceParam : public DSurface {
public:
    DSurfaceParam(int nu, int nv) : DSurface(nu, nv) {}

    // Row i (v) and column j (u) of the grid, the parameters advancing by repeated float
    // additions of (max - min) / cells, so the last ones reach the ends only within float
    // precision.
    int fillVertices() override;
};
