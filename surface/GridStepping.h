// The sampling grid: rows i = 0..nv along v and columns j = 0..nu along u, the parameters
// advancing by repeated float additions of (max - min) / cells, so that the last row and column
// reach the ends only within float precision.
#pragma once

#include <vector>

// The cells + 1 parameter values from min, widened to double as evaluation takes them.
inline std::vector<double> gridParameters(float min, float max, int cells)
{
    const float step = (max - min) / cells;
    std::vector<double> values(static_cast<std::size_t>(cells) + 1);
    float p = min;
    for (double& value : values) {
        value = p;
        p = p + step;
    }
    return values;
}
