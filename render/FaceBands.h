// The faces of sortedFaces that are drawn, farthest first, painted in bands of rows on all
// cores (RowBands.h): what both hidden-surface modes walk.
#pragma once

#include "DSurface.h"
#include "ProjectedGrid.h"
#include "RowBands.h"

// drawFace(face, firstRow, endRow) for each face that reaches the band [firstRow, endRow).
template <class DrawFace>
void drawFacesInBands(const DSurface& surface, const ProjectedGrid& grid, int height, DrawFace drawFace)
{
    const DFace* const faces = surface.sortedFaces.get();
    drawInRowBands(
        height, static_cast<std::int64_t>(surface.nu) * surface.nv,
        [&](std::int64_t k, int& first, int& end) { return grid.faceRows(faces[k].vertexIndex, first, end); },
        [&](std::int64_t k, int firstRow, int endRow) { drawFace(faces[k], firstRow, endRow); });
}
