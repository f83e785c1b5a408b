#include "Projection.h"

#include "CheckedMath.h"
#include "DSurface.h"
#include "ProjectionPlane.h"

#include <climits>
#include <cmath>

namespace {

int addSaturated(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

bool projectPoint(const DSurface& s, const DVertex& view, Point* pixel)
{
    const auto [px, py] = planePoint(s, view);
    if (std::isnan(px) || std::isnan(py))
        return false;
    const DSurface::PlaneWindow w = s.planeWindow();
    const float x = (px - w.xMin) * s.viewScaleX / (w.xMax - w.xMin);
    const double y = s.viewScaleY - (py - w.yMin) * s.viewScaleY / (w.yMax - w.yMin) - 1.0;
    if (std::isnan(x) || std::isnan(y))
        return false;
    pixel->x = addSaturated(truncateToInt(x), s.offsetX);
    pixel->y = addSaturated(truncateToInt(y), s.offsetY);
    return true;
}
