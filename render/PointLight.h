// The light model of lightFace at one point with its own normal, in double: what smooth shading
// works out at every pixel, for grids and meshes alike.
#pragma once

#include "CheckedMath.h"
#include "DSurface.h"
#include "LightModel.h"

#include <cmath>

struct Shades {
    int diffuse, specular;  // each cut to its low 8 bits
};

// lightFace with (px, py, pz) in the place of corner A and n in the place of the face's normal.
inline Shades lightAt(const DSurface& surface, double px, double py, double pz, double nx, double ny, double nz)
{
    const LightCosines cosines = lightCosines(surface.lightX, surface.lightY, surface.lightZ, px, py, pz,
                                              surface.eyeDistance - pz, nx, ny, nz);
    const int specular = truncatedPowerTimes(std::fabs(cosines.reflection), surface.reflexionPower, surface.reflexionRate);
    const int diffuse = truncateToInt(std::fabs(cosines.light) * surface.diffuse + surface.ambient);
    return {diffuse & 0xFF, specular & 0xFF};
}
