#include "DSurfaceParam.h"

#include "GridStepping.h"

int DSurfaceParam::fillVertices()
{
    mathErrorSeen = 0;
    forEachGridPoint(uMin, uMax, nu, vMin, vMax, nv, [this](int i, int j, float u, float v) {
        DVertex& p = vertices[static_cast<std::size_t>(i) * (nu + 1) + j];
        evaluatePoint(u, v, &p.x, &p.y, &p.z);
    });
    filledNu = nu;
    filledNv = nv;
    verticesValid = 1;
    return 1;
}
