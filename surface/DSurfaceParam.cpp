#include "DSurfaceParam.h"

int DSurfaceParam::fillVertices()
{
    const float du = (uMax - uMin) / nu;
    const float dv = (vMax - vMin) / nv;
    mathErrorSeen = 0;
    float v = vMin;
    for (int i = 0; i <= nv; ++i) {
        float u = uMin;
        DVertex* const row = &vertices[static_cast<std::size_t>(i) * (nu + 1)];
        for (int j = 0; j <= nu; ++j) {
            evaluatePoint(u, v, &row[j].x, &row[j].y, &row[j].z);
            u = u + du;
        }
        v = v + dv;
    }
    filledNu = nu;
    filledNv = nv;
    verticesValid = 1;
    return 1;
}
