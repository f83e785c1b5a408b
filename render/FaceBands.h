// The faces of sortedFaces that are drawn, farthest first, painted in bands of rows on all
// cores (RowBands.h): what both hidden-surface modes walk.
#pragma once

#include "DSurface.h"
#include "ProjectedGrid.h"
#include "RowBands.h"

// drawFace(k, face, firstRow, endRow) for each face (the k-th in painter's order) that reaches
// the band [firstRow, endRow), or comes within reach rows of it (what it draws beside itself,
// mesh lines, spreads that far).
template <class DrawFace>
void drawFacesInBands(const DSurface& surface, const ProjectedGrid& grid, int height, int reach, DrawFace drawFace)
{
    const DFace* const faces = surface.sortedFaces.get();
    drawInRowBands(
        height, static_cast<std::int64_t>(surface.nu) * surface.nv,
        [&](std::int64_t k, int& first, int& end) {
            if (!grid.faceRows(faces[k].vertexIndex, first, end))
                return false;
            first -= reach;
            end += reach;
            return true;
        },
        [&](std::int64_t k, int firstRow, int endRow) { drawFace(k, faces[k], firstRow, endRow); });
}
