// Marching tetrahedra over the Freudenthal (Kuhn) split of each cube of the sampling grid into
// six tetrahedra around its diagonal from corner (0, 0, 0) to (1, 1, 1): tetrahedron s runs
// (0,0,0) -> e_a -> e_a + e_b -> (1,1,1) for the s-th order (a, b, c) of the axes. Every cube
// splits its faces along the same diagonals, so neighbouring cubes' tetrahedra meet face to
// face, and the surface they cut out is closed wherever it does not leave the box.
#pragma once

#include <array>
#include <cstdint>

namespace tetrahedra {

// A cube corner as bits: x in bit 0, y in bit 1, z in bit 2.
using Corner = std::uint8_t;

// The six tetrahedra's corners, in their chain order.
extern const std::array<std::array<Corner, 4>, 6> corners;

// An edge between two cube corners, the lower first (every tetrahedron edge rises in each axis).
struct Edge {
    Corner from, to;
};

// The triangles of tetrahedron t when the corners inside (F < 0) are the bits of inside (bit k
// for its k-th corner): each triangle as three edges whose crossings are its corners, turned so
// that it faces the outside.
struct Case {
    std::uint8_t count;  // 0, 1 or 2 triangles
    Edge triangles[2][3];
};

const Case& caseOf(int tetrahedron, int inside);

// The nineteen edges of a cube's tetrahedra: 12 cube edges, 6 face diagonals, 1 body diagonal.
inline constexpr int cubeEdgeCount = 19;
extern const std::array<Edge, cubeEdgeCount> cubeEdges;

// All triangles of a cube whose corners inside are the bits of inside (corner c in bit c), in
// the order of its tetrahedra and their cases: each as three of cubeEdges.
struct CubeCase {
    std::uint8_t count;  // up to 12
    std::uint8_t triangles[12][3];
    std::uint32_t edges;  // bit e: cubeEdges[e] is crossed
};

const CubeCase& cubeCaseOf(int inside);

}  // namespace tetrahedra
