#include "DButtonDraw3.h"

#include "DrawingSurface.h"
#include "PreviewRenderer.h"

DButtonDraw3::DButtonDraw3(QWidget* parent) : OwnerDrawnButton(parent)
{
    DSurface& s = sampleSurface;
    s.setViewSize(64, 64);
    s.setPreviewGrid(32);
    s.offsetY = 16;
    s.offsetX = 20;
    s.setPreviewStyle(0);
    s.xMin = s.yMin = -9.0f;
    s.xMax = s.yMax = 9.0f;
}

void DButtonDraw3::PaintFace(DrawingSurface& dc)
{
    drawPreview(sampleSurface, dc, dc.width(), dc.height());
}
