#include "DButtonDraw1.h"

#include "DrawingSurface.h"
#include "PreviewRenderer.h"

DButtonDraw1::DButtonDraw1(QWidget* parent) : OwnerDrawnButton(parent)
{
    DSurface& s = sampleSurface;
    s.setViewSize(64, 64);
    s.setDefinition(std::make_unique<fonction>("4*cos(v)*cos(u)"), std::make_unique<fonction>("4*cos(v)*sin(u)"),
                    std::make_unique<fonction>("4*sin(v)"), -1.570795f, 1.570795f, -1.570795f, 1.570795f);
    s.setAngles(0.0f, 1.553343f, -1.5707964f);
    s.setPreviewGrid(32);
    s.offsetY = 16;
    s.offsetX = 20;
    s.setPreviewStyle(0);
    s.setEyeDistance(12);
}

void DButtonDraw1::PaintFace(DrawingSurface& dc)
{
    drawPreview(sampleSurface, dc, dc.width(), dc.height());
}
