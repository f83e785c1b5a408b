/*
 * Renders a preview into an off-screen bitmap cleared to the background colour, then copies the
 * finished picture to the target. A surface with a preview mesh is drawn from its triangles,
 * otherwise from its grid, and previewWire picks lines or shaded faces in both cases. The
 * background brush is selected before the branch because the clearing rectangle of each path fills
 * with it.
 */
#include "PreviewRenderer.h"

#include "DSurface.h"
#include "DrawingSurface.h"
#include "MeshRenderer.h"
#include "Projection.h"
#include "ShadePalette.h"
#include "SurfaceRenderer.h"

#include <algorithm>

namespace {

void drawWire(DSurface& s, DrawingSurface& memory, int width, int height)
{
    s.bringVerticesUpToDate();
    memory.rectangle(-1, -1, width + 1, height + 1);  // default pen: its outline falls outside
    memory.selectPen(whitePen);
    // At least 1, because a grid with fewer cells than the preview asks for divides to 0 and the
    // loop would never advance.
    const int rowStep = std::max(1, s.nv / s.previewNu);
    const int colStep = std::max(1, s.nu / s.previewNv);
    // Keeps r + rowStep at most nv, so the far points stay inside the grid: nv = 10 with rowStep 3
    // gives rows 0, 3 and 6.
    for (int r = 0; r < s.nv - rowStep + 1; r += rowStep) {
        for (int c = 0; c < s.nu - colStep + 1; c += colStep) {
            const int p = r * (s.nu + 1) + c;
            const int q = p + colStep;
            const int u = p + s.nu * rowStep + colStep;  // rowStep rows on, as the steps are equal
            Point pp, pq, pu;
            const bool hasP = projectPoint(s, s.rotatePoint(s.vertices[p]), &pp);
            const bool hasQ = projectPoint(s, s.rotatePoint(s.vertices[q]), &pq);
            const bool hasU = projectPoint(s, s.rotatePoint(s.vertices[u]), &pu);
            // A point that is no number drops only the lines that end in it.
            if (hasQ && hasP) {
                memory.moveTo(pq.x, pq.y);
                memory.lineTo(pp.x, pp.y);
            }
            if (hasP && hasU) {
                memory.moveTo(pp.x, pp.y);
                memory.lineTo(pu.x, pu.y);
            }
        }
    }
}

void drawFull(DSurface& s, DrawingSurface& memory, int width, int height, HiddenSurfaces hidden)
{
    // Made before bringUpToDate so that the mesh is computed for the coarser grid, and kept in
    // scope until paintFaces has read it.
    const DSurface::PreviewGrid coarse(s);
    memory.selectPen(nullPen);
    s.bringUpToDate();
    memory.rectangle(0, 0, width + 1, height + 1);
    paintFaces(s, memory, plainAppearance(hidden));
}

}  // namespace

void drawPreview(DSurface& s, DrawingSurface& target, int width, int height, HiddenSurfaces hidden)
{
    DrawingSurface memory(memoryBitmapWidth(width), height);
    memory.selectBrush(solidBrush(paletteColor(s.backRed, s.backGreen, s.backBlue)));
    if (const TriangleMesh* coarse = s.previewTriangleMesh()) {
        // An implicit surface's preview: its mesh on the coarser cells.
        memory.selectPen(nullPen);
        memory.rectangle(0, 0, width + 1, height + 1);
        if (s.previewWire != 0)
            drawMeshWire(s, *coarse, memory);
        else
            paintMesh(s, *coarse, memory, plainAppearance(hidden));
        memory.selectPen(nullPen);
        memory.selectBrush(blackBrush);
    } else if (s.previewWire != 0)
        drawWire(s, memory, width, height);
    else
        drawFull(s, memory, width, height, hidden);
    target.copyFrom(memory, 0, 0, width, height, 0, 0);
    s.mathErrorSeen = 0;
}
