#include "Projection.h"

#include "CheckedMath.h"
#include "DSurface.h"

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
    const float d = view.z + static_cast<float>(s.eyeDistance);
    float px, py;
    if (d > 1.0) {
        px = static_cast<float>(view.x * (50.0 / d));
        py = static_cast<float>(view.y * (50.0 / d));
    } else {
        px = static_cast<float>(view.x * 50.0);
        py = static_cast<float>(view.y * 50.0);
    }
    if (std::isnan(px) || std::isnan(py))
        return false;
    const float x = (px - s.xMin) * s.viewScaleX / (s.xMax - s.xMin);
    const double y = s.viewScaleY - (py - s.yMin) * s.viewScaleY / (s.yMax - s.yMin) - 1.0;
    if (std::isnan(x) || std::isnan(y))
        return false;
    pixel->x = addSaturated(truncateToInt(x), s.offsetX);
    pixel->y = addSaturated(truncateToInt(y), s.offsetY);
    return true;
}
