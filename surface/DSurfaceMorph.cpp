#include "DSurfaceMorph.h"

#include <vector>

int DSurfaceMorph::fillVertices()
{
    // Both surfaces on this grid, point (j, i) of one meeting point (j, i) of the other.
    const std::size_t count = static_cast<std::size_t>(nu + 1) * (nv + 1);
    std::vector<DVertex> source(count), dest(count);
    evaluatePoints(*exprX, *exprY, *exprZ, uMin, uMax, vMin, vMax, source.data());
    evaluatePoints(*destExprX, *destExprY, *destExprZ, destUMin, destUMax, destVMin, destVMax, dest.data());
    const float f = morphFactor;
    for (std::size_t k = 0; k < count; ++k) {
        // f * source rounds to float before the double sum, as the blend was written.
        vertices[k].x = static_cast<float>(f * source[k].x + (1.0 - f) * dest[k].x);
        vertices[k].y = static_cast<float>(f * source[k].y + (1.0 - f) * dest[k].y);
        vertices[k].z = static_cast<float>(f * source[k].z + (1.0 - f) * dest[k].z);
    }
    filledNu = nu;
    filledNv = nv;
    verticesValid = 1;
    return 1;
}

void DSurfaceMorph::setDestination(const DSurface& surface)
{
    destExprX = std::make_unique<fonction>(surface.exprX->print().c_str());
    destExprY = std::make_unique<fonction>(surface.exprY->print().c_str());
    destExprZ = std::make_unique<fonction>(surface.exprZ->print().c_str());
    destUMin = surface.uMin;
    destUMax = surface.uMax;
    destVMin = surface.vMin;
    destVMax = surface.vMax;
    verticesValid = 0;
}

void DSurfaceMorph::setMorphFactor(float factor)
{
    morphFactor = factor;
    verticesValid = 0;
}
