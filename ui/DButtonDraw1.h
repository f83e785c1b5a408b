// The light dialog's sample: a half sphere of radius 4, drawn by the preview renderer in
// filled faces at 64 by 64 pixels, 20 right and 16 down inside the button.
#pragma once

#include "DSurfaceParam.h"
#include "OwnerDrawnButton.h"

class DButtonDraw1 : public OwnerDrawnButton {
public:
    explicit DButtonDraw1(QWidget* parent = nullptr);

    void PaintFace(DrawingSurface& dc) override;

    DSurfaceParam sampleSurface{32, 32};
};
