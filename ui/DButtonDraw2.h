// The light dialog's plot of the reflection lobe: cos(angle) to the reflexion power for angles
// from 0 to almost a right angle, drawn downwards from the top edge.
#pragma once

#include "OwnerDrawnButton.h"

#include <array>

class DButtonDraw2 : public OwnerDrawnButton {
public:
    using OwnerDrawnButton::OwnerDrawnButton;

    void PaintFace(DrawingSurface& dc) override;

    // The plot's row at columns 0 to 63: trunc(63 - cos(i pi / 2 / 64)^power * 63).
    static std::array<int, 64> lobeRows(int power);

    int lobePower = 8;
};
