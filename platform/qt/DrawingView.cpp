/*
 * Keeps a pixel buffer matched to the widget and copies it to the window when painted. Resize and
 * paint events both go through fitPicture, so the owner hears of a replaced buffer before it is
 * asked to draw. Each handler may be empty and is tested before its call.
 */
#include "DrawingView.h"

#include <QWheelEvent>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

DrawingView::DrawingView(QWidget* parent) : QWidget(parent)
{
    // The picture covers every pixel: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingView::presentNow()
{
    presenting = true;
    // repaint() runs paintEvent before it returns, so the flag covers just this paint; with
    // update() the paint would come after the flag is cleared.
    repaint();
    presenting = false;
}

bool DrawingView::fitPicture()
{
    const qreal ratio = devicePixelRatioF();
    // Rounded to whole pixels: 101 units at ratio 1.5 are 151.5, giving 152.
    const int w = qRound(width() * ratio), h = qRound(height() * ratio);
    if (surface.width() == w && surface.height() == h)
        return false;
    surface = DrawingSurface(w, h);
    return true;
}

void DrawingView::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another pixel ratio: a new size for the owner first.
    if (fitPicture() && handlers.resized)
        handlers.resized(surface.width(), surface.height());
    if (handlers.paint && !presenting)
        handlers.paint();
    if (surface.width() == 0 || surface.height() == 0)
        return;
    // The drawing surface has QImage's RGB32 layout: shown without a copy, pixel for pixel.
    QImage image(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
                 static_cast<qsizetype>(surface.width()) * 4, QImage::Format_RGB32);
    // At ratio 2, 200 image pixels then cover 100 painter units, the widget's own width.
    image.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void DrawingView::resizeEvent(QResizeEvent*)
{
    fitPicture();
    if (handlers.resized)
        handlers.resized(surface.width(), surface.height());
}

void DrawingView::mousePressEvent(QMouseEvent* event)
{
    if (handlers.pressed)
        handlers.pressed(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    if (handlers.released)
        handlers.released(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void DrawingView::wheelEvent(QWheelEvent* event)
{
    if (handlers.wheeled && event->angleDelta().y() != 0)
        handlers.wheeled(event->angleDelta().y());
    // Accepted even when the vertical delta is 0, so the event does not go on to the parent
    // widget.
    event->accept();
}

void DrawingView::mouseMoveEvent(QMouseEvent* event)
{
    if (handlers.moved)
        handlers.moved(event->position().toPoint().x(), event->position().toPoint().y());
}
