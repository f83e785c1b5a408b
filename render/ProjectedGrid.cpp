#include "ProjectedGrid.h"

#include "DSurface.h"
#include "Parallel.h"
#include "Projection.h"

#include <atomic>

namespace {

constexpr std::int64_t pointsPerThread = 8192;

}  // namespace

ProjectedGrid::ProjectedGrid(const DSurface& surface)
    : row(surface.nu + 1), points(static_cast<std::size_t>(surface.nu + 1) * (surface.nv + 1))
{
    const std::int64_t count = static_cast<std::int64_t>(points.size());
    std::atomic<bool> anyUndefined{false};
    parallelRanges(0, count, pointsPerThread, [&](std::int64_t first, std::int64_t end) {
        bool seen = false;
        for (std::int64_t i = first; i < end; ++i)
            if (!projectPoint(surface, surface.rotatePoint(surface.vertices[i]), &points[i]))
                seen = true;
        if (seen)
            anyUndefined = true;
    });
    if (!anyUndefined)
        return;
    undefined.resize(points.size());
    parallelRanges(0, count, pointsPerThread, [&](std::int64_t first, std::int64_t end) {
        Point unused;
        for (std::int64_t i = first; i < end; ++i)
            undefined[i] = projectPoint(surface, surface.rotatePoint(surface.vertices[i]), &unused) ? 0 : 1;
    });
}
