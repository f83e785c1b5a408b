#include "Animation.h"

#include "CheckedMath.h"
#include "DSurface.h"

void setTurnFrame(DSurface& surface, int axis, int i)
{
    const float angle = static_cast<float>(2 * i * pi / static_cast<double>(animationFrameCount));
    surface.setAngles(axis == 0 ? angle : -1.0f, axis == 1 ? angle : -1.0f, axis == 2 ? angle : -1.0f);
}

float morphFactorOf(int i)
{
    const int last = animationFrameCount - 1;
    return static_cast<float>((last - i) / static_cast<double>(last));
}
