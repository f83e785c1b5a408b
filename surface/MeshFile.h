// The surface as a mesh for other programs: its grid points in the surface's own coordinates,
// written as Wavefront OBJ (vertices, per-vertex normals, quadrilaterals) or binary STL (two
// triangles per face). Points that fail to evaluate or are not finite are left out, and with
// them every face that has such a corner.
#pragma once

#include "DVertex.h"

#include <cstdint>
#include <string>
#include <vector>

class DSurface;

struct GridMesh {
    int nu = 0, nv = 0;
    std::vector<DVertex> points;       // (nu + 1) * (nv + 1), in the surface's grid layout
    std::vector<std::uint8_t> usable;  // 1 where the point evaluated to finite coordinates
    // Faces with four usable corners, as their corner A; and how many faces were left out.
    std::vector<int> faces;
    int leftOut = 0;
};

// Samples the surface's expressions on its current grid, as a fill does.
GridMesh sampleGridMesh(const DSurface& surface);

std::string encodeObj(const GridMesh& mesh);
std::string encodeStl(const GridMesh& mesh);
