// A thumbnail of the transform dialog: its own surface, drawn by the preview renderer in
// filled faces at 64 by 64 pixels, with a projection window of -9 to 9 (enlarged).
#pragma once

#include "DSurfaceParam.h"
#include "OwnerDrawnButton.h"

class DButtonDraw3 : public OwnerDrawnButton {
public:
    explicit DButtonDraw3(QWidget* parent = nullptr);

    void PaintFace(DrawingSurface& dc) override;

    DSurfaceParam sampleSurface{32, 32};
};
