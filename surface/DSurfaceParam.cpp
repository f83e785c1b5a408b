#include "DSurfaceParam.h"

int DSurfaceParam::fillVertices()
{
    mathErrorSeen = 0;
    evaluatePoints(*exprX, *exprY, *exprZ, uMin, uMax, vMin, vMax, vertices.get());
    filledNu = nu;
    filledNv = nv;
    verticesValid = 1;
    return 1;
}
