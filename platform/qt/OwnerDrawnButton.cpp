#include "OwnerDrawnButton.h"

#include "DrawingSurface.h"

#include <QImage>
#include <QPainter>

void OwnerDrawnButton::paintEvent(QPaintEvent*)
{
    // The face starts erased to the button colour, then gets a new context's pen and brush.
    DrawingSurface face(width(), height());
    const QColor erase = palette().color(QPalette::Button);
    face.selectPen(nullPen);
    face.selectBrush(solidBrush(rgbColor(erase.red(), erase.green(), erase.blue())));
    face.rectangle(0, 0, width() + 1, height() + 1);
    face.selectPen(blackPen);
    face.selectBrush(whiteBrush);
    PaintFace(face);
    const QImage image(reinterpret_cast<const uchar*>(face.row(0)), face.width(), face.height(),
                       static_cast<qsizetype>(face.width()) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
