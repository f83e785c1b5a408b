// Test helpers: what a triangle mesh is, as a shape: its edges' sharing (closed, every edge on
// two triangles turned opposite ways), its Euler characteristic, its area, coincident vertices.
#pragma once

#include "TriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>

struct MeshShape {
    std::int64_t boundaryEdges = 0;      // edges of one triangle
    std::int64_t overSharedEdges = 0;    // edges of three or more
    std::int64_t misturnedEdges = 0;     // edges two triangles run the same way
    std::int64_t coincidentVertices = 0;  // vertices at the place of an earlier one
    std::int64_t degenerateTriangles = 0;  // a corner repeated
    std::int64_t euler = 0;               // V - E + F over the vertices that triangles use
    double area = 0.0;
};

inline MeshShape shapeOf(const TriangleMesh& mesh)
{
    MeshShape s;
    std::map<std::pair<std::int32_t, std::int32_t>, std::pair<int, int>> edges;  // (low, high) -> (a to b, b to a)
    std::set<std::int32_t> used;
    for (const MeshTriangle& t : mesh.triangles) {
        const std::int32_t c[3] = {t.a, t.b, t.c};
        if (t.a == t.b || t.b == t.c || t.a == t.c)
            ++s.degenerateTriangles;
        for (int k = 0; k < 3; ++k) {
            const std::int32_t p = c[k], q = c[(k + 1) % 3];
            auto& e = edges[{std::min(p, q), std::max(p, q)}];
            (p < q ? e.first : e.second)++;
            used.insert(p);
        }
        const DVertex &a = mesh.vertices[static_cast<std::size_t>(t.a)], &b = mesh.vertices[static_cast<std::size_t>(t.b)],
                      &cc = mesh.vertices[static_cast<std::size_t>(t.c)];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = cc.x - a.x, vy = cc.y - a.y, vz = cc.z - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        s.area += std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
    }
    for (const auto& [key, count] : edges) {
        const int total = count.first + count.second;
        if (total == 1)
            ++s.boundaryEdges;
        else if (total > 2)
            ++s.overSharedEdges;
        else if (count.first != 1)
            ++s.misturnedEdges;
    }
    std::set<std::tuple<float, float, float>> places;
    for (const DVertex& v : mesh.vertices)
        if (!places.insert({v.x, v.y, v.z}).second)
            ++s.coincidentVertices;
    s.euler = static_cast<std::int64_t>(used.size()) - static_cast<std::int64_t>(edges.size()) +
              static_cast<std::int64_t>(mesh.triangles.size());
    return s;
}
