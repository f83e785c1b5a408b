#include "DrawnTriangles.h"

#include "DSurface.h"
#include "FaceColoring.h"
#include "MeshRenderer.h"
#include "ProjectedGrid.h"
#include "ShadeColors.h"

#include <algorithm>

std::vector<DrawnTriangle> drawnTriangles(const DSurface& surface, const Appearance& appearance)
{
    if (const TriangleMesh* mesh = surface.triangleMesh())
        return meshDrawnTriangles(surface, *mesh, appearance);
    const ProjectedGrid grid(surface, true);
    const ShadeColors colors(surface);
    const FaceColoring coloring(surface, appearance);
    std::vector<DrawnTriangle> triangles;
    const int faceCount = surface.nu * surface.nv;
    for (int k = 0; k < faceCount; ++k) {
        const DFace& face = surface.sortedFaces[k];
        const int a = face.vertexIndex;
        Point quad[4];
        if (!grid.faceCorners(a, quad))
            continue;
        double w[4];
        grid.faceNearness(a, w);
        const ColorRef color = appearance.plain()
                                   ? colors(face.diffuseShade, face.specularShade)
                                   : FaceColoring::lit(coloring.faceBase(a), face.diffuseShade, face.specularShade);
        triangles.push_back({{quad[0], quad[1], quad[2]}, {w[0], w[1], w[2]}, color, k});
        triangles.push_back({{quad[0], quad[2], quad[3]}, {w[0], w[2], w[3]}, color, k});
    }
    return triangles;
}

bool mayCoverPixels(const Point* corners, int count, int width, int height)
{
    int left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    return right > 0 && bottom > 0 && left < width && top < height && left != right && top != bottom;
}
