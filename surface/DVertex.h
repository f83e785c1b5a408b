#pragma once

// One grid point of a surface in its own coordinates; also a point in view coordinates.
struct DVertex {
    float x;
    float y;
    float z;
};
