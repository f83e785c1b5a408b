#pragma once

#include "DSurface.h"

// A surface sampled from its own three expressions.
class DSurfaceParam : public DSurface {
public:
    DSurfaceParam(int nu, int nv) : DSurface(nu, nv) {}

    // Every grid point from the three expressions, stepped as GridStepping.h steps them.
    int fillVertices() override;
};
