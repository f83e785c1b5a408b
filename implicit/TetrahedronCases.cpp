#include "TetrahedronCases.h"

namespace tetrahedra {

namespace {

constexpr Corner kX = 1, kY = 2, kZ = 4;

struct Vector {
    double x, y, z;
};

Vector at(Corner c)
{
    return {static_cast<double>(c & 1), static_cast<double>((c >> 1) & 1), static_cast<double>((c >> 2) & 1)};
}

Vector midpoint(const Edge& e)
{
    const Vector p = at(e.from), q = at(e.to);
    return {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
}

Edge edge(Corner p, Corner q)
{
    // The lower corner has a subset of the higher one's bits.
    return (p & q) == p ? Edge{p, q} : Edge{q, p};
}

// The triangle (a, b, c) turned, if need be, so that its normal points from inside to outside.
void orient(Edge tri[3], const Vector& inside, const Vector& outside)
{
    const Vector p = midpoint(tri[0]), q = midpoint(tri[1]), r = midpoint(tri[2]);
    const Vector u{q.x - p.x, q.y - p.y, q.z - p.z}, v{r.x - p.x, r.y - p.y, r.z - p.z};
    const Vector n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const Vector d{outside.x - inside.x, outside.y - inside.y, outside.z - inside.z};
    if (n.x * d.x + n.y * d.y + n.z * d.z < 0) {
        const Edge swap = tri[1];
        tri[1] = tri[2];
        tri[2] = swap;
    }
}

Vector centre(const Corner* cs, int n)
{
    Vector c{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const Vector p = at(cs[i]);
        c = {c.x + p.x / n, c.y + p.y / n, c.z + p.z / n};
    }
    return c;
}

std::array<std::array<Case, 16>, 6> makeCases()
{
    std::array<std::array<Case, 16>, 6> all{};
    for (int t = 0; t < 6; ++t)
        for (int inside = 0; inside < 16; ++inside) {
            Case& c = all[t][inside];
            Corner in[4], out[4];
            int ins = 0, outs = 0;
            for (int k = 0; k < 4; ++k) {
                if ((inside >> k) & 1)
                    in[ins++] = corners[t][k];
                else
                    out[outs++] = corners[t][k];
            }
            const Vector inCentre = centre(in, ins), outCentre = centre(out, outs);
            if (ins == 1 || ins == 3) {
                // One corner apart from the other three: one triangle around it.
                const bool alone = ins == 1;
                const Corner lone = alone ? in[0] : out[0];
                const Corner* others = alone ? out : in;
                c.count = 1;
                for (int k = 0; k < 3; ++k)
                    c.triangles[0][k] = edge(lone, others[k]);
                orient(c.triangles[0], inCentre, outCentre);
            } else if (ins == 2) {
                // A quadrilateral (a, c), (a, d), (b, d), (b, c), split along (a, c) - (b, d).
                const Edge ac = edge(in[0], out[0]), ad = edge(in[0], out[1]), bd = edge(in[1], out[1]),
                           bc = edge(in[1], out[0]);
                c.count = 2;
                c.triangles[0][0] = ac;
                c.triangles[0][1] = ad;
                c.triangles[0][2] = bd;
                c.triangles[1][0] = ac;
                c.triangles[1][1] = bd;
                c.triangles[1][2] = bc;
                orient(c.triangles[0], inCentre, outCentre);
                orient(c.triangles[1], inCentre, outCentre);
            }
        }
    return all;
}

}  // namespace

const std::array<std::array<Corner, 4>, 6> corners = {{
    {0, kX, kX | kY, 7},
    {0, kX, kX | kZ, 7},
    {0, kY, kX | kY, 7},
    {0, kY, kY | kZ, 7},
    {0, kZ, kX | kZ, 7},
    {0, kZ, kY | kZ, 7},
}};

namespace {

const std::array<std::array<Case, 16>, 6> kCases = makeCases();

std::array<Edge, cubeEdgeCount> makeCubeEdges()
{
    std::array<Edge, cubeEdgeCount> edges{};
    int n = 0;
    for (Corner to = 1; to < 8; ++to)
        for (Corner from = 0; from < to; ++from)
            if ((from & to) == from)
                edges[static_cast<std::size_t>(n++)] = {from, to};
    return edges;
}

}  // namespace

const std::array<Edge, cubeEdgeCount> cubeEdges = makeCubeEdges();

namespace {

int edgeIndex(const Edge& e)
{
    for (int i = 0; i < cubeEdgeCount; ++i)
        if (cubeEdges[static_cast<std::size_t>(i)].from == e.from && cubeEdges[static_cast<std::size_t>(i)].to == e.to)
            return i;
    return -1;
}

std::array<CubeCase, 256> makeCubeCases()
{
    std::array<CubeCase, 256> all{};
    for (int inside = 0; inside < 256; ++inside) {
        CubeCase& c = all[static_cast<std::size_t>(inside)];
        for (int t = 0; t < 6; ++t) {
            int bits = 0;
            for (int k = 0; k < 4; ++k)
                bits |= ((inside >> corners[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)]) & 1) << k;
            const Case& tc = kCases[static_cast<std::size_t>(t)][static_cast<std::size_t>(bits)];
            for (int n = 0; n < tc.count; ++n) {
                for (int e = 0; e < 3; ++e) {
                    const int index = edgeIndex(tc.triangles[n][e]);
                    c.triangles[c.count][e] = static_cast<std::uint8_t>(index);
                    c.edges |= 1u << index;
                }
                ++c.count;
            }
        }
    }
    return all;
}

const std::array<CubeCase, 256> kCubeCases = makeCubeCases();

}  // namespace

const Case& caseOf(int tetrahedron, int inside)
{
    return kCases[static_cast<std::size_t>(tetrahedron)][static_cast<std::size_t>(inside)];
}

const CubeCase& cubeCaseOf(int inside)
{
    return kCubeCases[static_cast<std::size_t>(inside)];
}

}  // namespace tetrahedra
