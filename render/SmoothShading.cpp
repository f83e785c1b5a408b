#include "SmoothShading.h"

#include "CheckedMath.h"
#include "DSurface.h"
#include "Parallel.h"
#include "ProjectedGrid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

struct Vector3 {
    double x, y, z;
};

Vector3 minus(const DVertex& a, const DVertex& b)
{
    return {static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y, static_cast<double>(a.z) - b.z};
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The size the seam tolerance is relative to: the diagonal of the box around the finite points.
double surfaceSize(const DSurface& s)
{
    const std::int64_t count = static_cast<std::int64_t>(s.nu + 1) * (s.nv + 1);
    double low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    std::mutex lock;
    // The smallest and largest coordinates do not depend on the order they are taken in.
    parallelRanges(0, count, 65536, [&](std::int64_t first, std::int64_t end) {
        double l[3] = {INFINITY, INFINITY, INFINITY}, h[3] = {-INFINITY, -INFINITY, -INFINITY};
        for (std::int64_t i = first; i < end; ++i) {
            const DVertex& p = s.vertices[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                continue;
            const double c[3] = {p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                l[k] = std::min(l[k], c[k]);
                h[k] = std::max(h[k], c[k]);
            }
        }
        const std::lock_guard<std::mutex> guard(lock);
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], l[k]);
            high[k] = std::max(high[k], h[k]);
        }
    });
    if (!(low[0] <= high[0]))
        return 0.0;
    return std::sqrt((high[0] - low[0]) * (high[0] - low[0]) + (high[1] - low[1]) * (high[1] - low[1]) +
                     (high[2] - low[2]) * (high[2] - low[2]));
}

}  // namespace

SmoothShading::SmoothShading(const DSurface& s, const ProjectedGrid& projected, const FaceColoring& faceColoring)
    : surface(s), grid(projected), coloring(faceColoring)
{
    const int nu = s.nu, nv = s.nv, row = nu + 1;
    const std::int64_t points = static_cast<std::int64_t>(row) * (nv + 1);
    // A drawn face's normal, from its corners in view coordinates; none for one not drawn.
    const auto faceNormal = [&](int i, int j, double* n) {
        const int a = i * row + j;
        Point quad[4];
        if (!grid.faceCorners(a, quad))
            return false;
        const Vector3 f = cross(minus(grid.viewPoint(a), grid.viewPoint(a + row + 1)),
                                minus(grid.viewPoint(a + 1), grid.viewPoint(a + row)));
        n[0] = f.x;
        n[1] = f.y;
        n[2] = f.z;
        return true;
    };
    // Each point's: the faces around it in a fixed order.
    normals.resize(static_cast<std::size_t>(points) * 3);
    parallelRanges(0, nv + 1, 4096 / row + 1, [&](std::int64_t firstRow, std::int64_t endRow) {
        for (std::int64_t i = firstRow; i < endRow; ++i)
            for (int j = 0; j <= nu; ++j) {
                double* const out = &normals[(static_cast<std::size_t>(i) * row + j) * 3];
                out[0] = out[1] = out[2] = 0.0;
                for (const auto& [fi, fj] : {std::pair{i - 1, j - 1}, {i - 1, j}, {i, j - 1}, {i, j}}) {
                    double n[3];
                    if (fi < 0 || fi >= nv || fj < 0 || fj >= nu || !faceNormal(static_cast<int>(fi), fj, n))
                        continue;
                    for (int k = 0; k < 3; ++k)
                        out[k] += n[k];
                }
            }
    });
    // Points of the grid's edges that coincide share one normal.
    const double tolerance = 1e-4 * surfaceSize(s);
    if (tolerance > 0.0 && std::isfinite(tolerance)) {
        std::vector<int> edge;
        for (int j = 0; j <= nu; ++j) {
            edge.push_back(j);
            edge.push_back(nv * row + j);
        }
        for (int i = 1; i < nv; ++i) {
            edge.push_back(i * row);
            edge.push_back(i * row + nu);
        }
        std::sort(edge.begin(), edge.end());
        edge.erase(std::unique(edge.begin(), edge.end()), edge.end());
        // Points by the cell of side tolerance they fall in; groups in the order they start.
        std::map<std::tuple<long long, long long, long long>, std::vector<int>> cells;
        std::vector<std::vector<int>> groups;
        std::vector<int> groupOf(edge.size(), -1);
        const auto cellOf = [&](const DVertex& p) {
            return std::tuple{std::llround(std::floor(p.x / tolerance)), std::llround(std::floor(p.y / tolerance)),
                              std::llround(std::floor(p.z / tolerance))};
        };
        for (std::size_t e = 0; e < edge.size(); ++e) {
            const DVertex& p = s.vertices[edge[e]];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                continue;
            const auto [cx, cy, cz] = cellOf(p);
            int found = -1;
            for (long long dx = -1; dx <= 1 && found < 0; ++dx)
                for (long long dy = -1; dy <= 1 && found < 0; ++dy)
                    for (long long dz = -1; dz <= 1 && found < 0; ++dz) {
                        const auto near = cells.find({cx + dx, cy + dy, cz + dz});
                        if (near == cells.end())
                            continue;
                        for (const int other : near->second) {
                            const DVertex& q = s.vertices[edge[static_cast<std::size_t>(other)]];
                            const double d = std::sqrt(static_cast<double>(p.x - q.x) * (p.x - q.x) +
                                                       static_cast<double>(p.y - q.y) * (p.y - q.y) +
                                                       static_cast<double>(p.z - q.z) * (p.z - q.z));
                            if (d <= tolerance) {
                                found = groupOf[static_cast<std::size_t>(other)];
                                break;
                            }
                        }
                    }
            if (found < 0) {
                found = static_cast<int>(groups.size());
                groups.emplace_back();
            }
            groups[static_cast<std::size_t>(found)].push_back(edge[e]);
            groupOf[e] = found;
            cells[{cx, cy, cz}].push_back(static_cast<int>(e));
        }
        for (const std::vector<int>& group : groups) {
            if (group.size() < 2)
                continue;
            double sum[3] = {0, 0, 0};
            for (const int i : group) {
                const double* const n = &normals[static_cast<std::size_t>(i) * 3];
                const double sign = dot(sum, n) < 0.0 ? -1.0 : 1.0;
                for (int k = 0; k < 3; ++k)
                    sum[k] += sign * n[k];
            }
            for (const int i : group) {
                double* const n = &normals[static_cast<std::size_t>(i) * 3];
                const double sign = dot(sum, n) < 0.0 ? -1.0 : 1.0;
                for (int k = 0; k < 3; ++k)
                    n[k] = sign * sum[k];
            }
        }
    }
    if (coloring.mapsColors()) {
        values.resize(static_cast<std::size_t>(points));
        parallelRanges(0, points, 8192, [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t i = first; i < end; ++i)
                values[i] = coloring.pointValue(static_cast<int>(i));
        });
    }
}

SmoothShading::Triangle SmoothShading::triangle(int face, int a, int b, int c, double wa, double wb, double wc) const
{
    Triangle t{a, b, c, wa, wb, wc, false, coloring.surfaceColor()};
    if (coloring.hasBackColor() && coloring.seenFromBehind(face))
        t.base = coloring.back();
    else
        t.mapped = coloring.mapsColors();
    return t;
}

std::uint32_t SmoothShading::pixel(const Triangle& t, double lb, double lc) const
{
    const int a = t.a, b = t.b, c = t.c;
    const double la = 1.0 - lb - lc;
    const double ka = la * t.wa, kb = lb * t.wb, kc = lc * t.wc;
    const double perWeight = 1.0 / (ka + kb + kc);
    const auto blend = [&](double va, double vb, double vc) { return (ka * va + kb * vb + kc * vc) * perWeight; };
    const DVertex &pa = grid.viewPoint(a), &pb = grid.viewPoint(b), &pc = grid.viewPoint(c);
    const double px = blend(pa.x, pb.x, pc.x), py = blend(pa.y, pb.y, pc.y), pz = blend(pa.z, pb.z, pc.z);
    const double* const na = &normals[static_cast<std::size_t>(a) * 3];
    const double* const nb = &normals[static_cast<std::size_t>(b) * 3];
    const double* const nc = &normals[static_cast<std::size_t>(c) * 3];
    const double nx = blend(na[0], nb[0], nc[0]), ny = blend(na[1], nb[1], nc[1]), nz = blend(na[2], nb[2], nc[2]);

    // lightFace, with the pixel's point for corner A and its normal for the face's.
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

    const Rgb8 base = t.mapped ? coloring.baseFor(blend(values[static_cast<std::size_t>(a)],
                                                        values[static_cast<std::size_t>(b)],
                                                        values[static_cast<std::size_t>(c)]))
                               : t.base;
    return pixelOf(FaceColoring::lit(base, diffuse & 0xFF, specular & 0xFF));
}
