#include "DSurfaceMorph.h"

int DSurfaceMorph::fillVertices()
{
    const float du = (uMax - uMin) / nu;
    const float dv = (vMax - vMin) / nv;
    const float ddu = (destUMax - destUMin) / nu;
    const float ddv = (destVMax - destVMin) / nv;
    const float f = morphFactor;
    float v = vMin;
    float destV = destVMin;
    for (int i = 0; i <= nv; ++i) {
        float u = uMin;
        float destU = destUMin;
        DVertex* const row = &vertices[static_cast<std::size_t>(i) * (nu + 1)];
        for (int j = 0; j <= nu; ++j) {
            DVertex source, dest;
            evaluatePoint(u, v, &source.x, &source.y, &source.z);
            evaluatePointWith(*destExprX, *destExprY, *destExprZ, destU, destV, &dest.x, &dest.y, &dest.z);
            // f * source rounds to float before the double sum, as the blend was written.
            row[j].x = static_cast<float>(f * source.x + (1.0 - f) * dest.x);
            row[j].y = static_cast<float>(f * source.y + (1.0 - f) * dest.y);
            row[j].z = static_cast<float>(f * source.z + (1.0 - f) * dest.z);
            u = u + du;
            destU = destU + ddu;
        }
        v = v + dv;
        destV = destV + ddv;
    }
    filledNu = nu;
    filledNv = nv;
    verticesValid = 1;
    return 1;
}
