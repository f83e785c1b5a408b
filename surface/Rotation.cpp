// The view angles and the view rotation.
#include "CheckedMath.h"
#include "DSurface.h"

void DSurface::setAngles(float newAngleX, float newAngleY, float newAngleZ)
{
    if (newAngleX != -1.0f)
        angleX = newAngleX;
    if (newAngleY != -1.0f)
        angleY = newAngleY;
    if (newAngleZ != -1.0f)
        angleZ = newAngleZ;
    cosX = static_cast<float>(checkedCos(angleX));
    sinX = static_cast<float>(checkedSin(angleX));
    cosY = static_cast<float>(checkedCos(angleY));
    sinY = static_cast<float>(checkedSin(angleY));
    cosZ = static_cast<float>(checkedCos(angleZ));
    sinZ = static_cast<float>(checkedSin(angleZ));
    facesValid = 0;
}

void DSurface::setViewAngles(float newAngleX, float newAngleY, float newAngleZ)
{
    angleX = newAngleX;
    angleY = newAngleY;
    angleZ = newAngleZ;
    setAngles(-1.0f, -1.0f, -1.0f);  // keeps the three just set, caches them, clears facesValid
}

DVertex DSurface::rotatePoint(const DVertex& point) const
{
    const DVertex p = framingZUp ? DVertex{point.x, point.z, point.y} : point;
    const float y1 = p.y * cosY - p.z * sinY;
    const float z1 = p.y * sinY + p.z * cosY;
    const float x2 = p.x * cosX - y1 * sinX;
    const float y2 = p.x * sinX + y1 * cosX;
    return {x2 * cosZ - z1 * sinZ, y2, x2 * sinZ + z1 * cosZ};
}
