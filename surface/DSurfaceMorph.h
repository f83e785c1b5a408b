#pragma once

#include "DSurface.h"

// A surface between two others: its own expressions and intervals are the source, the dest
// fields the destination, both sampled on this surface's grid, corner matched to corner.
// The creator sets the destination and the factor before the first fill.
class DSurfaceMorph : public DSurface {
public:
    DSurfaceMorph(int cellsU, int cellsV) : DSurface(cellsU, cellsV) {}

    // Each vertex is morphFactor * source + (1 - morphFactor) * destination; a point that
    // fails on either side is the origin on that side.
    int fillVertices() override;
    // The same Transform, its six expressions' trees copied, at the same factor.
    std::unique_ptr<DSurface> copyOfDefinition() const override;
    // None: a Transform under way is turned into nothing else.
    std::unique_ptr<DSurface> morphTowards(const DSurface& destination, std::string* whyNot) const override;

    // The destination: surface's expressions (printed and read back) and intervals. Clears
    // verticesValid.
    void setDestination(const DSurface& surface);
    // The blend of the next fill, 1 the source, 0 the destination. Clears verticesValid.
    void setMorphFactor(float factor) override;

    std::unique_ptr<fonction> destExprX;
    std::unique_ptr<fonction> destExprY;
    std::unique_ptr<fonction> destExprZ;
    float destUMin = 0.0f, destUMax = 0.0f;
    float destVMin = 0.0f, destVMax = 0.0f;
    float morphFactor = 1.0f;  // 1 the source, 0 the destination
};
