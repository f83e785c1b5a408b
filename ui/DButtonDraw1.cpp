#include "DButtonDraw1.h"

#include "DrawingSurface.h"
#include "PreviewRenderer.h"

DButtonDraw1::DButtonDraw1(QWidget* parent) : OwnerDrawnButton(parent)
{
    DSurface& s = sampleSurface;
    s.setViewSize(64, 64);
    s.exprX = std::make_unique<fonction>("4*cos(v)*cos(u)");
    s.exprY = std::make_unique<fonction>("4*cos(v)*sin(u)");
    s.exprZ = std::make_unique<fonction>("4*sin(v)");
    s.uMin = s.vMin = -1.570795f;
    s.uMax = s.vMax = 1.570795f;
    s.setAngles(0.0f, 1.553343f, -1.5707964f);
    s.verticesValid = 0;
    s.previewNu = s.previewNv = 32;
    s.offsetY = 16;
    s.offsetX = 20;
    s.previewWire = 0;
    s.eyeDistance = 12;
}

void DButtonDraw1::PaintFace(DrawingSurface& dc)
{
    drawPreview(sampleSurface, dc, dc.width(), dc.height());
}
