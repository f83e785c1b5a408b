// The surface as a mesh for other programs, in the surface's own coordinates: Wavefront OBJ
// (vertices, per-vertex normals, faces of three or four corners), binary STL (triangles; a
// four-cornered face as two), binary PLY (vertices with normals and colours, faces of three or
// four corners) or binary glTF (.glb: triangles, with normals and vertex colours). A grid's points that fail to evaluate or are not finite are left
// out, and with them every face that has such a corner; points of the grid's edges that
// coincide (within seamTolerance: a torus's seam, a sphere's poles) become one, and a face
// left with three corners is written as a triangle, one left with fewer is dropped, so that a
// closed surface's mesh has no boundary.
#pragma once

#include "DVertex.h"
#include "TriangleMesh.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class DSurface;

struct PolygonMesh {
    std::vector<DVertex> points;
    std::vector<std::uint8_t> used;  // 1 for the points the faces use: the ones written
    // Each face's corners; the fourth is -1 for a triangle.
    std::vector<std::array<std::int32_t, 4>> faces;
    int faceCount = 0;     // faces of the surface
    int leftOut = 0;       // faces with a point that failed
    int pointsJoined = 0;  // points that became another
    int facesDropped = 0;  // faces that joining collapsed
};

// Samples the surface's expressions on its current grid, as a fill does, and joins its seams.
PolygonMesh gridPolygonMesh(const DSurface& surface);
// An implicit surface's triangles as they are: nothing is left out or joined.
PolygonMesh trianglePolygonMesh(const TriangleMesh& mesh);

std::string encodeObj(const PolygonMesh& mesh);
std::string encodeStl(const PolygonMesh& mesh);

// A point's colour, red, green, blue: one for each of the mesh's points.
using VertexColor = std::array<std::uint8_t, 3>;
// PLY 1.0, binary little-endian: x, y, z, nx, ny, nz as floats, red, green, blue as bytes, a face
// as a list of its corners.
std::string encodePly(const PolygonMesh& mesh, const std::vector<VertexColor>& colors);
// glTF 2.0 binary: one node of one mesh of triangles, POSITION, NORMAL (unit) and COLOR_0
// (bytes, opaque) for each point, 32-bit indices; its JSON names the bounds glTF asks for.
std::string encodeGlb(const PolygonMesh& mesh, const std::vector<VertexColor>& colors);
