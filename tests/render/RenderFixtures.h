// Surfaces for renderer tests: a counting surface, and a flat grid seen face on.
#pragma once

#include "CountingSurface.h"

// x = u, y = v, z = 0 on [-10, 10] x [-10, 10], no rotation: grid point (i, j) projects to
// pixel column (u + 14) * side / 28 and row side - (v + 14) * side / 28 - 1 (eye at 40, so
// the perspective only scales by 50/40).
inline void makeFlatGrid(DSurface& s, int side)
{
    s.setDefinition(std::make_unique<fonction>("u"), std::make_unique<fonction>("v"), std::make_unique<fonction>("0"), -8,
                    8, -8, 8);
    s.setAngles(0, 0, 0);
    s.setViewSize(side, side);
}
