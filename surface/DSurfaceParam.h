#pragma once

#include "DSurface.h"

// A surface sampled from its own three expressions.
class DSurfaceParam : public DSurface {
public:
    DSurfaceParam(int cellsU, int cellsV) : DSurface(cellsU, cellsV) {}

    // Every grid point from the surface's own three expressions (evaluatePoints).
    int fillVertices() override;
};
