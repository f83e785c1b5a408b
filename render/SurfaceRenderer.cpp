#include "SurfaceRenderer.h"

#include "DSurface.h"
#include "DrawingSurface.h"
#include "ExactFaces.h"
#include "FaceBands.h"
#include "Parallel.h"
#include "ProjectedGrid.h"
#include "ShadeColors.h"

void paintFaces(const DSurface& surface, DrawingSurface& target, HiddenSurfaces hidden)
{
    if (hidden == HiddenSurfaces::exact) {
        paintFacesExact(surface, target);
        target.selectBrush(blackBrush);
        return;
    }
    const ProjectedGrid grid(surface);
    const ShadeColors colors(surface);
    drawFacesInBands(surface, grid, target.height(), [&](const DFace& face, int firstRow, int endRow) {
        Point quad[4];
        grid.faceCorners(face.vertexIndex, quad);
        target.fillPolygon(quad, 4, colors(face.diffuseShade, face.specularShade), firstRow, endRow);
    });
    target.selectBrush(blackBrush);
}

void draw(DSurface& surface, DrawingSurface& target, int clientWidth, int clientHeight, HiddenSurfaces hidden)
{
    const Brush background = solidBrush(paletteColor(surface.backRed, surface.backGreen, surface.backBlue));
    target.selectPen(nullPen);
    surface.bringUpToDate();
    target.selectBrush(background);
    // Rectangle(0, 0, right + 1, bottom + 1) with the null pen, a band of rows a core.
    parallelRanges(0, clientHeight, 65536 / (clientWidth + 1) + 1, [&](std::int64_t first, std::int64_t end) {
        target.rectangle(0, static_cast<int>(first), clientWidth + 1, static_cast<int>(end) + 1);
    });
    paintFaces(surface, target, hidden);
    target.selectBrush(blackBrush);
}
