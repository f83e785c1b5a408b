// The light model of lightFace at one point with its own normal, in double: what smooth shading
// works out at every pixel, for grids and meshes alike.
#pragma once

#include "CheckedMath.h"
#include "DSurface.h"

#include <cmath>

struct Shades {
    int diffuse, specular;  // each cut to its low 8 bits
};

// lightFace with (px, py, pz) in the place of corner A and n in the place of the face's normal.
inline Shades lightAt(const DSurface& surface, double px, double py, double pz, double nx, double ny, double nz)
{
    const double lx = 100.0 * surface.lightX - px;
    const double ly = 100.0 * surface.lightY - py;
    const double lz = 100.0 * surface.lightZ - pz;
    const double lightLength2 = lx * lx + ly * ly + lz * lz;
    const double r = checkedSqrt(lightLength2 * (nx * nx + ny * ny + nz * nz));
    const double cosL = r > 0.0 ? (nx * lx + ny * ly + nz * lz) / r : 0.0;
    const double rx = 2.0 * cosL * nx - lx * r / lightLength2;
    const double ry = 2.0 * cosL * ny - ly * r / lightLength2;
    const double rz = 2.0 * cosL * nz - lz * r / lightLength2;
    const double ex = 0.0 - px, ey = 0.0 - py, ez = surface.eyeDistance - pz;
    const double rr = checkedSqrt((rx * rx + ry * ry + rz * rz) * (ex * ex + ey * ey + ez * ez));
    const double cosR = rr > 0.0 ? (rx * ex + ry * ey - rz * ez) / rr : 0.0;
    const int specular = truncatedPowerTimes(std::fabs(cosR), surface.reflexionPower, surface.reflexionRate);
    const int diffuse = truncateToInt(std::fabs(cosL) * surface.diffuse + surface.ambient);
    return {diffuse & 0xFF, specular & 0xFF};
}
