#include "Animation.h"

#include "CheckedMath.h"
#include "DSurface.h"

void setTurnFrame(DSurface& surface, int axis, int i)
{
    const float angle = static_cast<float>(2 * i * pi / 36.0);
    surface.setAngles(axis == 0 ? angle : -1.0f, axis == 1 ? angle : -1.0f, axis == 2 ? angle : -1.0f);
}

float morphFactorOf(int i)
{
    return static_cast<float>((35 - i) / 35.0);
}
