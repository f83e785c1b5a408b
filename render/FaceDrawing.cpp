#include "FaceDrawing.h"

#include "DSurface.h"
#include "FaceColoring.h"
#include "MeshLines.h"
#include "ProjectedGrid.h"
#include "ShadeColors.h"

#include <algorithm>

VectorDrawing faceDrawing(const DSurface& surface, int width, int height, const Appearance& appearance)
{
    const ProjectedGrid grid(surface);
    const ShadeColors colors(surface);
    const FaceColoring coloring(surface, appearance);
    const PaintingOrder order(surface, grid, appearance.meshLines);
    const ColorRef line = paletteColor(appearance.meshColor.red, appearance.meshColor.green, appearance.meshColor.blue);
    VectorDrawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.background = paletteColor(surface.backRed, surface.backGreen, surface.backBlue);
    const int faceCount = surface.nu * surface.nv;
    for (int k = 0; k < faceCount; ++k) {
        const DFace& face = surface.sortedFaces[k];
        Point quad[4];
        if (!grid.faceCorners(face.vertexIndex, quad))
            continue;
        int left = quad[0].x, right = quad[0].x, top = quad[0].y, bottom = quad[0].y;
        for (const Point& p : quad) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        if (right <= 0 || bottom <= 0 || left >= width || top >= height || left == right || top == bottom)
            continue;  // no pixel centre inside
        drawing.add(quad, 4,
                    appearance.plain()
                        ? colors(face.diffuseShade, face.specularShade)
                        : FaceColoring::lit(coloring.faceBase(face.vertexIndex), face.diffuseShade, face.specularShade));
        int segments[4][2];
        const int count = meshLineSegments(face.vertexIndex, surface.nu, surface.nv, appearance.meshLines, segments,
                                           [&](int b) { return order.later(face.vertexIndex, b); });
        for (int s = 0; s < count; ++s)
            drawing.addLine(grid.point(segments[s][0]), grid.point(segments[s][1]), line, 1);
    }
    return drawing;
}
