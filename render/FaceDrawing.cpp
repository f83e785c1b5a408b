#include "FaceDrawing.h"

#include "DSurface.h"
#include "DrawnTriangles.h"
#include "ExactDrawing.h"
#include "FaceColoring.h"
#include "MeshLines.h"
#include "Overlays.h"
#include "ProjectedGrid.h"
#include "ShadeColors.h"
#include "SurfaceRenderer.h"

#include <algorithm>

VectorDrawing faceDrawing(const DSurface& surface, int width, int height, const Appearance& appearance)
{
    VectorDrawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.background = paletteColor(surface.backRed, surface.backGreen, surface.backBlue);
    if (appearance.hidden == HiddenSurfaces::exact) {
        addVisibleFaces(drawnTriangles(surface, appearance), width, height, drawing);
        return drawing;
    }
    if (surface.triangleMesh() != nullptr) {
        for (const DrawnTriangle& t : drawnTriangles(surface, appearance))
            if (mayCoverPixels(t.corner, 3, width, height))
                drawing.add(t.corner, 3, t.color);
        return drawing;
    }
    const ProjectedGrid grid(surface);
    const ShadeColors colors(surface);
    const FaceColoring coloring(surface, appearance);
    const PaintingOrder order(surface, grid, appearance.meshLines);
    const ColorRef line = paletteColor(appearance.meshColor.red, appearance.meshColor.green, appearance.meshColor.blue);
    const int faceCount = surface.nu * surface.nv;
    for (int k = 0; k < faceCount; ++k) {
        const DFace& face = surface.sortedFaces[k];
        Point quad[4];
        if (!grid.faceCorners(face.vertexIndex, quad))
            continue;
        if (!mayCoverPixels(quad, 4, width, height))
            continue;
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

VectorDrawing pictureDrawing(DSurface& surface, int width, int height, int scale, const Appearance& appearance)
{
    const int w = width * scale, h = height * scale;
    surface.setViewSize(w, h);
    centreSquare(surface, w, h);
    DrawingSurface picture(w, h);
    draw(surface, picture, w, h, appearance, scale);
    if (hasOverlays(appearance))
        drawOverlays(surface, appearance, picture, w, h, false);
    VectorDrawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.background = paletteColor(surface.backRed, surface.backGreen, surface.backBlue);
    VectorDrawing::Picture under;
    under.width = w;
    under.height = h;
    under.scale = scale;
    under.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy(picture.row(y), picture.row(y) + w, under.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
    drawing.picture = std::move(under);
    return drawing;
}
