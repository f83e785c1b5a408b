// A point in view coordinates on the projection plane: d = Z + eyeDistance; nearer than 1 (at
// or behind the viewer) it is scaled by 50 without division, so it does not flip to the other
// side. What the projection to pixels and the framing both start from.
#pragma once

#include "DSurface.h"

struct PlanePoint {
    float x, y;
};

inline PlanePoint planePoint(const DSurface& s, const DVertex& view)
{
    const float d = view.z + static_cast<float>(s.eyeDistance);
    if (d > 1.0)
        return {static_cast<float>(view.x * (50.0 / d)), static_cast<float>(view.y * (50.0 / d))};
    return {static_cast<float>(view.x * 50.0), static_cast<float>(view.y * 50.0)};
}
