// The light model's geometry at one point: the cosines of the angle between the normal and the
// light, and between the light's reflection and the eye. The light sits at 100 times the light
// fields, the eye at (0, 0, eye distance): eyeZ is the eye distance less pz, in double. n need
// not be of unit length, and its sign does not matter. lightFace and smooth shading both start
// from these.
#pragma once

#include "CheckedMath.h"

struct LightCosines {
    double light, reflection;
};

inline LightCosines lightCosines(double lightX, double lightY, double lightZ, double px, double py, double pz,
                                 double eyeZ, double nx, double ny, double nz)
{
    const double lx = 100.0 * lightX - px;
    const double ly = 100.0 * lightY - py;
    const double lz = 100.0 * lightZ - pz;
    const double lightLength2 = lx * lx + ly * ly + lz * lz;
    const double r = checkedSqrt(lightLength2 * (nx * nx + ny * ny + nz * nz));
    const double cosL = r > 0.0 ? (nx * lx + ny * ly + nz * lz) / r : 0.0;
    // Reflected light direction, scaled by |n|; unchanged when n changes sign.
    const double rx = 2.0 * cosL * nx - lx * r / lightLength2;
    const double ry = 2.0 * cosL * ny - ly * r / lightLength2;
    const double rz = 2.0 * cosL * nz - lz * r / lightLength2;
    const double ex = 0.0 - px, ey = 0.0 - py, ez = eyeZ;
    const double rr = checkedSqrt((rx * rx + ry * ry + rz * rz) * (ex * ex + ey * ey + ez * ez));
    // The z product is subtracted: the eye looks along +z while the view's z grows away from it.
    const double cosR = rr > 0.0 ? (rx * ex + ry * ey - rz * ez) / rr : 0.0;
    return {cosL, cosR};
}
