// The surface as a mesh for other programs, in the surface's own coordinates: Wavefront OBJ
// (vertices, per-vertex normals, faces of three or four corners) or binary STL (triangles; a
// four-cornered face as two). A grid's points that fail to evaluate or are not finite are left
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
