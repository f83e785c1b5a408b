// A push button whose face the program draws: its paint event hands a drawing surface of the
// button's size to PaintFace and shows the result. Focus and pressed states are not drawn.
#pragma once

#include <QAbstractButton>

class DrawingSurface;

class OwnerDrawnButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

    virtual void PaintFace(DrawingSurface& dc) = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};
