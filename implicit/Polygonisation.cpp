#include "Polygonisation.h"

#include "IntervalEvaluation.h"
#include "Parallel.h"
#include "SpaceEvaluation.h"
#include "TetrahedronCases.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

constexpr int kBlock = 8;                     // cells a side of an interval-tested block
constexpr double kEndGap = 1.0 / 1024.0;      // a vertex keeps this share of its edge from either end
constexpr std::size_t kSlabBudget = 96u << 20;  // bytes of the planes held at once

// Directions of the edges a grid point owns, as cube-corner bits: those within its plane, and
// those rising to the next.
constexpr std::uint8_t kInPlane[3] = {1, 2, 3};   // +x, +y, +x+y
constexpr std::uint8_t kRising[4] = {4, 5, 6, 7};  // +z, +x+z, +y+z, +x+y+z

// The bit of direction d (cube-corner bits) in its group's mask.
constexpr int bitOf(std::uint8_t d)
{
    return d < 4 ? d - 1 : d - 4;
}

struct Geometry {
    Box box;
    int cells;
    int side;  // points along an axis: cells + 1
    std::vector<double> coordinates[3];

    Geometry(const Box& b, int n) : box(b), cells(n), side(n + 1)
    {
        for (int k = 0; k < 3; ++k) {
            coordinates[k].resize(static_cast<std::size_t>(side));
            for (int i = 0; i <= n; ++i)
                coordinates[k][static_cast<std::size_t>(i)] = sampleAt(b.low[k], b.high[k], i, n);
        }
    }
    double at(int axis, int i) const { return coordinates[axis][static_cast<std::size_t>(i)]; }
};

// The planes of one slab: F at each point, which points are inside, the edges each owns that
// change sign (a mask per group) and the index of the first vertex on them.
struct Plane {
    std::vector<double> value;
    std::vector<std::uint8_t> real;  // F evaluated there, not a block's proved sign
    std::vector<std::uint8_t> inside;
    std::vector<std::uint8_t> inMask, risingMask;
    std::vector<std::uint32_t> inFirst, risingFirst;

    void resize(std::size_t points)
    {
        value.resize(points);
        real.resize(points);
        inside.resize(points);
        inMask.resize(points);
        risingMask.resize(points);
        inFirst.resize(points);
        risingFirst.resize(points);
    }
};

// A value fit for interpolation: no number becomes 0 (outside), an infinity the largest value.
double tamed(double v)
{
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, -DBL_MAX, DBL_MAX);
}

class Polygoniser {
public:
    Polygoniser(const fonction& F, const Box& box, int cells)
        : space(F), bounds(F), g(box, cells), blocksAlong((cells + kBlock - 1) / kBlock)
    {
    }

    Polygonisation run()
    {
        const std::size_t planeBytes = static_cast<std::size_t>(g.side) * g.side * (8 + 4 + 8);
        const int slab = std::max(kBlock, static_cast<int>(std::min<std::size_t>(
                                              64, kSlabBudget / planeBytes / kBlock * kBlock)));
        planes.resize(static_cast<std::size_t>(slab) + 1);
        for (Plane& p : planes)
            p.resize(static_cast<std::size_t>(g.side) * g.side);
        for (int z0 = 0; z0 < g.cells; z0 += slab) {
            throwIfStopRequested();
            work(z0, std::min(z0 + slab, g.cells));
        }
        return std::move(result);
    }

private:
    std::size_t pointOf(int x, int y) const { return static_cast<std::size_t>(y) * g.side + x; }

    // Planes z0 to z1 (in slot k - z0), the cubes between them, and their vertices and triangles.
    void work(int z0, int z1)
    {
        const int planeCount = z1 - z0 + 1;
        if (z0 > 0)
            std::swap(planes[0], planes[static_cast<std::size_t>(lastSlot)]);  // the last plane goes on
        lastSlot = planeCount - 1;
        testBlocks(z0, z1);
        evaluate(z0, z1);
        masks(z0, z1);
        number(z0, z1);
        vertices(z0, z1);
        triangles(z0, z1);
    }

    // Each block of the slab: +1 when F is proved positive over it, -1 negative, 0 unknown.
    void testBlocks(int z0, int z1)
    {
        const int layers = (z1 - z0 + kBlock - 1) / kBlock;
        blockSign.assign(static_cast<std::size_t>(layers) * blocksAlong * blocksAlong, 0);
        std::vector<std::int64_t> skipped(blockSign.size(), 0);
        parallelRanges(0, static_cast<std::int64_t>(blockSign.size()), 16, [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t b = first; b < end; ++b) {
                const int bx = static_cast<int>(b % blocksAlong), by = static_cast<int>(b / blocksAlong % blocksAlong),
                          bz = static_cast<int>(b / blocksAlong / blocksAlong);
                const int lo[3] = {bx * kBlock, by * kBlock, z0 + bz * kBlock};
                const int hi[3] = {std::min(lo[0] + kBlock, g.cells), std::min(lo[1] + kBlock, g.cells),
                                   std::min(lo[2] + kBlock, z1)};
                const std::optional<Interval> r =
                    bounds.over({g.at(0, lo[0]), g.at(0, hi[0])}, {g.at(1, lo[1]), g.at(1, hi[1])},
                                {g.at(2, lo[2]), g.at(2, hi[2])});
                if (r && r->low > 0.0)
                    blockSign[static_cast<std::size_t>(b)] = 1;
                else if (r && r->high < 0.0)
                    blockSign[static_cast<std::size_t>(b)] = -1;
            }
        });
        for (const std::int8_t s : blockSign)
            result.stats.blocksSkipped += s != 0 ? 1 : 0;
        result.stats.blocks += static_cast<std::int64_t>(blockSign.size());
    }

    // For the row y of plane k: per block column bx, whether a block around the row there is
    // unknown (unknown[bx]) and else the sign they proved (sign[bx]).
    void blockColumns(int y, int k, int z0, int z1, std::vector<std::uint8_t>& unknown, std::vector<std::int8_t>& sign) const
    {
        const int layers = (z1 - z0 + kBlock - 1) / kBlock;
        const int by0 = y == 0 ? 0 : (y - 1) / kBlock, by1 = std::min(y / kBlock, blocksAlong - 1);
        const int zi = k - z0;
        const int bz0 = zi == 0 ? 0 : (zi - 1) / kBlock, bz1 = std::min(zi / kBlock, layers - 1);
        unknown.assign(static_cast<std::size_t>(blocksAlong), 0);
        sign.assign(static_cast<std::size_t>(blocksAlong), 1);
        for (int bx = 0; bx < blocksAlong; ++bx)
            for (int bz = bz0; bz <= bz1; ++bz)
                for (int by = by0; by <= by1; ++by) {
                    const int s = blockSign[(static_cast<std::size_t>(bz) * blocksAlong + by) * blocksAlong + bx];
                    if (s == 0)
                        unknown[static_cast<std::size_t>(bx)] = 1;
                    else
                        sign[static_cast<std::size_t>(bx)] = static_cast<std::int8_t>(s);
                }
    }

    // F at the points of the slab's planes that an unknown block needs and that hold no value
    // yet (the first plane may come evaluated from the slab below); the others take their
    // blocks' proved sign.
    void evaluate(int z0, int z1)
    {
        const int rowsPerPlane = g.side;
        const std::int64_t rows = static_cast<std::int64_t>(z1 - z0 + 1) * rowsPerPlane;
        std::vector<std::int64_t> evaluated(static_cast<std::size_t>(rows), 0);
        std::vector<std::uint8_t> failedAny(static_cast<std::size_t>(rows), 0);
        parallelRanges(0, rows, 4, [&](std::int64_t first, std::int64_t end) {
            std::vector<std::uint8_t> failed(static_cast<std::size_t>(g.side)), unknown;
            std::vector<std::int8_t> sign;
            for (std::int64_t r = first; r < end; ++r) {
                const int slot = static_cast<int>(r / rowsPerPlane), k = z0 + slot, y = static_cast<int>(r % rowsPerPlane);
                const bool carried = slot == 0 && z0 > 0;  // evaluated where the slab below needed it
                Plane& p = planes[static_cast<std::size_t>(slot)];
                double* const values = p.value.data() + pointOf(0, y);
                std::uint8_t* const real = p.real.data() + pointOf(0, y);
                blockColumns(y, k, z0, z1, unknown, sign);
                const auto needed = [&](int x) {
                    return (x > 0 && unknown[static_cast<std::size_t>((x - 1) / kBlock)] != 0) ||
                           (x / kBlock < blocksAlong && unknown[static_cast<std::size_t>(x / kBlock)] != 0);
                };
                const auto wanted = [&](int x) { return needed(x) && !(carried && real[x] != 0); };
                int x = 0;
                while (x < g.side) {
                    if (!wanted(x)) {
                        if (!carried) {
                            const int bx = std::min(x / kBlock, blocksAlong - 1);
                            values[x] = sign[static_cast<std::size_t>(bx)];
                            real[x] = 0;
                        }
                        ++x;
                        continue;
                    }
                    int runEnd = x + 1;
                    while (runEnd < g.side && wanted(runEnd))
                        ++runEnd;
                    space.row(g.coordinates[0].data() + x, runEnd - x, g.at(1, y), g.at(2, k), values + x,
                              failed.data() + x);
                    for (int i = x; i < runEnd; ++i) {
                        real[i] = 1;
                        if (failed[static_cast<std::size_t>(i)] != 0) {
                            values[i] = 0.0;
                            failedAny[static_cast<std::size_t>(r)] = 1;
                        } else {
                            values[i] = tamed(values[i]);
                        }
                    }
                    evaluated[static_cast<std::size_t>(r)] += runEnd - x;
                    x = runEnd;
                }
                std::uint8_t* const in = p.inside.data() + pointOf(0, y);
                for (int i = 0; i < g.side; ++i)
                    in[i] = values[i] < 0.0 ? 1 : 0;
            }
        });
        for (std::size_t r = 0; r < evaluated.size(); ++r) {
            result.stats.pointsEvaluated += evaluated[r];
            result.mathErrors = result.mathErrors || failedAny[r] != 0;
        }
    }

    // Which owned edges change sign: in-plane ones for planes z0 (only the first slab) to z1,
    // rising ones for z0 to z1 - 1.
    void masks(int z0, int z1)
    {
        const std::int64_t rows = static_cast<std::int64_t>(z1 - z0 + 1) * g.side;
        parallelRanges(0, rows, 8, [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t r = first; r < end; ++r) {
                const int slot = static_cast<int>(r / g.side), y = static_cast<int>(r % g.side);
                Plane& p = planes[static_cast<std::size_t>(slot)];
                const bool rising = slot < z1 - z0;
                const Plane* const up = rising ? &planes[static_cast<std::size_t>(slot) + 1] : nullptr;
                const bool topRow = y == g.cells;
                for (int x = 0; x < g.side; ++x) {
                    const std::size_t i = pointOf(x, y);
                    const std::uint8_t here = p.inside[i];
                    const bool lastColumn = x == g.cells;
                    std::uint8_t in = 0, rise = 0;
                    if (!lastColumn && p.inside[i + 1] != here)
                        in |= 1;
                    if (!topRow && p.inside[i + g.side] != here)
                        in |= 2;
                    if (!lastColumn && !topRow && p.inside[i + g.side + 1] != here)
                        in |= 4;
                    if (up != nullptr) {
                        if (up->inside[i] != here)
                            rise |= 1;
                        if (!lastColumn && up->inside[i + 1] != here)
                            rise |= 2;
                        if (!topRow && up->inside[i + g.side] != here)
                            rise |= 4;
                        if (!lastColumn && !topRow && up->inside[i + g.side + 1] != here)
                            rise |= 8;
                    }
                    p.inMask[i] = in;
                    p.risingMask[i] = rise;
                }
            }
        });
    }

    // Vertex indices in the order in-plane(z0) [first slab only], rising(z0), in-plane(z0 + 1),
    // rising(z0 + 1), ..., in-plane(z1): within a group by row, column and direction.
    void number(int z0, int z1)
    {
        const int planeCount = z1 - z0 + 1;
        // Per row of each group: its vertex count, then its first index.
        const int groups = 2 * planeCount;  // group 2s: in-plane of slot s, 2s + 1: rising of slot s
        std::vector<std::uint32_t> rowCount(static_cast<std::size_t>(groups) * g.side, 0);
        const auto used = [&](int group) {
            const int slot = group / 2;
            if (group % 2 == 0)
                return slot > 0 || z0 == 0;
            return slot < planeCount - 1;
        };
        parallelRanges(0, static_cast<std::int64_t>(groups) * g.side, 16, [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t r = first; r < end; ++r) {
                const int group = static_cast<int>(r / g.side), y = static_cast<int>(r % g.side);
                if (!used(group))
                    continue;
                const Plane& p = planes[static_cast<std::size_t>(group / 2)];
                const std::uint8_t* const mask = (group % 2 == 0 ? p.inMask : p.risingMask).data() + pointOf(0, y);
                std::uint32_t n = 0;
                for (int x = 0; x < g.side; ++x)
                    n += static_cast<std::uint32_t>(std::popcount(mask[x]));
                rowCount[static_cast<std::size_t>(r)] = n;
            }
        });
        std::vector<std::uint32_t> rowFirst(rowCount.size());
        std::uint64_t next = result.mesh.vertices.size();
        for (std::size_t r = 0; r < rowCount.size(); ++r) {
            rowFirst[r] = static_cast<std::uint32_t>(next);
            next += rowCount[r];
        }
        if (next > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::bad_alloc();
        result.mesh.vertices.resize(static_cast<std::size_t>(next));
        result.mesh.planes.resize(static_cast<std::size_t>(next));
        parallelRanges(0, static_cast<std::int64_t>(groups) * g.side, 16, [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t r = first; r < end; ++r) {
                const int group = static_cast<int>(r / g.side), y = static_cast<int>(r % g.side);
                if (!used(group))
                    continue;
                Plane& p = planes[static_cast<std::size_t>(group / 2)];
                const std::uint8_t* const mask = (group % 2 == 0 ? p.inMask : p.risingMask).data() + pointOf(0, y);
                std::uint32_t* const firsts = (group % 2 == 0 ? p.inFirst : p.risingFirst).data() + pointOf(0, y);
                std::uint32_t n = rowFirst[static_cast<std::size_t>(r)];
                for (int x = 0; x < g.side; ++x) {
                    firsts[x] = n;
                    n += static_cast<std::uint32_t>(std::popcount(mask[x]));
                }
            }
        });
    }

    // Each new vertex where F crosses zero along its edge.
    void vertices(int z0, int z1)
    {
        const int planeCount = z1 - z0 + 1;
        parallelRanges(0, static_cast<std::int64_t>(planeCount) * g.side, 8, [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t r = first; r < end; ++r) {
                const int slot = static_cast<int>(r / g.side), y = static_cast<int>(r % g.side);
                const Plane& p = planes[static_cast<std::size_t>(slot)];
                const int k = z0 + slot;
                const bool inPlane = slot > 0 || z0 == 0;
                const bool rising = slot < planeCount - 1;
                for (int x = 0; x < g.side; ++x) {
                    const std::size_t i = pointOf(x, y);
                    if (inPlane)
                        for (int b = 0; b < 3; ++b)
                            if ((p.inMask[i] >> b) & 1)
                                place(p, p, i, x, y, k, kInPlane[b], p.inFirst[i] + static_cast<std::uint32_t>(
                                                                            std::popcount(p.inMask[i] & ((1u << b) - 1))));
                    if (rising) {
                        const Plane& up = planes[static_cast<std::size_t>(slot) + 1];
                        for (int b = 0; b < 4; ++b)
                            if ((p.risingMask[i] >> b) & 1)
                                place(p, up, i, x, y, k, kRising[b],
                                      p.risingFirst[i] +
                                          static_cast<std::uint32_t>(std::popcount(p.risingMask[i] & ((1u << b) - 1))));
                    }
                }
            }
        });
    }

    // The vertex on the edge from point (x, y, k) in direction d (its other end in plane to).
    void place(const Plane& from, const Plane& to, std::size_t i, int x, int y, int k, std::uint8_t d,
               std::uint32_t index)
    {
        const int dx = d & 1, dy = (d >> 1) & 1, dz = (d >> 2) & 1;
        const double f = from.value[i], q = to.value[i + static_cast<std::size_t>(dx) + static_cast<std::size_t>(dy) * g.side];
        double t = f / (f - q);
        if (!(t >= kEndGap))
            t = std::isnan(t) ? 0.5 : kEndGap;
        if (t > 1.0 - kEndGap)
            t = 1.0 - kEndGap;
        const double px = g.at(0, x), py = g.at(1, y), pz = g.at(2, k);
        const double qx = g.at(0, x + dx), qy = g.at(1, y + dy), qz = g.at(2, k + dz);
        result.mesh.vertices[index] = {static_cast<float>(px + t * (qx - px)), static_cast<float>(py + t * (qy - py)),
                                       static_cast<float>(pz + t * (qz - pz))};
        result.mesh.planes[index] = {dx == 0 ? x : -1, dy == 0 ? y : -1, dz == 0 ? k : -1};
    }

    // The vertex on the edge between cube corners a and b (a the lower) of the cube at (x, y, slot).
    std::uint32_t vertexOn(int x, int y, int slot, tetrahedra::Corner a, tetrahedra::Corner b) const
    {
        const int ax = a & 1, ay = (a >> 1) & 1, az = (a >> 2) & 1;
        const Plane& p = planes[static_cast<std::size_t>(slot + az)];
        const std::size_t i = pointOf(x + ax, y + ay);
        const std::uint8_t d = static_cast<std::uint8_t>(b ^ a);
        if (d < 4) {
            const int bit = bitOf(d);
            return p.inFirst[i] + static_cast<std::uint32_t>(std::popcount(p.inMask[i] & ((1u << bit) - 1)));
        }
        const int bit = bitOf(d);
        return p.risingFirst[i] + static_cast<std::uint32_t>(std::popcount(p.risingMask[i] & ((1u << bit) - 1)));
    }

    // The triangles of the cubes between planes z0 and z1, cube by cube (plane, row, column),
    // each cube's by tetrahedron.
    void triangles(int z0, int z1)
    {
        const int layers = z1 - z0;
        const std::int64_t rows = static_cast<std::int64_t>(layers) * g.cells;
        std::vector<std::vector<MeshTriangle>> perRow(static_cast<std::size_t>(rows));
        parallelRanges(0, rows, 8, [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t r = first; r < end; ++r) {
                const int slot = static_cast<int>(r / g.cells), y = static_cast<int>(r % g.cells);
                const Plane& lower = planes[static_cast<std::size_t>(slot)];
                const Plane& upper = planes[static_cast<std::size_t>(slot) + 1];
                std::vector<MeshTriangle>& out = perRow[static_cast<std::size_t>(r)];
                for (int x = 0; x < g.cells; ++x) {
                    const std::size_t i = pointOf(x, y);
                    // Corner c of the cube: bit 0 x, bit 1 y, bit 2 z.
                    const std::uint8_t in[8] = {lower.inside[i],          lower.inside[i + 1],
                                                lower.inside[i + g.side], lower.inside[i + g.side + 1],
                                                upper.inside[i],          upper.inside[i + 1],
                                                upper.inside[i + g.side], upper.inside[i + g.side + 1]};
                    int all = 0;
                    for (int c = 0; c < 8; ++c)
                        all += in[c];
                    if (all == 0 || all == 8)
                        continue;
                    for (int t = 0; t < 6; ++t) {
                        int inside = 0;
                        for (int k = 0; k < 4; ++k)
                            inside |= in[tetrahedra::corners[t][k]] << k;
                        const tetrahedra::Case& c = tetrahedra::caseOf(t, inside);
                        for (int n = 0; n < c.count; ++n) {
                            std::uint32_t v[3];
                            for (int e = 0; e < 3; ++e)
                                v[e] = vertexOn(x, y, slot, c.triangles[n][e].from, c.triangles[n][e].to);
                            out.push_back({static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]),
                                           static_cast<std::int32_t>(v[2])});
                        }
                    }
                }
            }
        });
        std::size_t total = result.mesh.triangles.size();
        std::vector<std::size_t> start(perRow.size());
        for (std::size_t r = 0; r < perRow.size(); ++r) {
            start[r] = total;
            total += perRow[r].size();
        }
        result.mesh.triangles.resize(total);
        parallelRanges(0, static_cast<std::int64_t>(perRow.size()), 16, [&](std::int64_t first, std::int64_t end) {
            for (std::int64_t r = first; r < end; ++r)
                std::copy(perRow[static_cast<std::size_t>(r)].begin(), perRow[static_cast<std::size_t>(r)].end(),
                          result.mesh.triangles.begin() + static_cast<std::ptrdiff_t>(start[static_cast<std::size_t>(r)]));
        });
    }

    SpaceEvaluation space;
    IntervalEvaluation bounds;
    Geometry g;
    int blocksAlong;
    std::vector<Plane> planes;
    int lastSlot = 0;
    std::vector<std::int8_t> blockSign;
    Polygonisation result;
};

}  // namespace

Polygonisation polygonise(const fonction& F, const Box& box, int cells)
{
    return Polygoniser(F, box, cells).run();
}
