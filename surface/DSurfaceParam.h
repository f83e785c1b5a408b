#pragma once

#include "DSurface.h"

// A surface sampled from its own three expressions.
class DSurfaceParam : public DSurface {
public:
    DSurfaceParam(int cellsU, int cellsV) : DSurface(cellsU, cellsV) {}

    // Every grid point from the surface's own three expressions (evaluatePoints).
    int fillVertices() override;
    // A surface sampled from this one's expressions (their trees copied), its appearance and
    // notes, on a grid of the same size.
    std::unique_ptr<DSurface> copyOfDefinition() const override;
    // A DSurfaceMorph from this surface (copyFrom) into destination, a parametric surface.
    std::unique_ptr<DSurface> morphTowards(const DSurface& destination, std::string* whyNot) const override;
};
