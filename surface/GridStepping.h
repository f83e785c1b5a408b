// The sampling grid: rows i = 0..nv along v and columns j = 0..nu along u, the parameters
// advancing by repeated float additions of (max - min) / cells, so that the last row and column
// reach the ends only within float precision.
#pragma once

template <class Point>
void forEachGridPoint(float uMin, float uMax, int nu, float vMin, float vMax, int nv, Point&& point)
{
    const float du = (uMax - uMin) / nu;
    const float dv = (vMax - vMin) / nv;
    float v = vMin;
    for (int i = 0; i <= nv; ++i) {
        float u = uMin;
        for (int j = 0; j <= nu; ++j) {
            point(i, j, u, v);
            u = u + du;
        }
        v = v + dv;
    }
}
