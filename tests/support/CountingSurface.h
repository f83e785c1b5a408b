// A parametric surface that counts its fills, to see when a drawing evaluates the expressions.
#pragma once

#include "DSurfaceParam.h"

class CountingSurface : public DSurfaceParam {
public:
    using DSurfaceParam::DSurfaceParam;
    int fillVertices() override
    {
        ++fills;
        return DSurfaceParam::fillVertices();
    }
    int fills = 0;
};
