#include "DrawingView.h"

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
    repaint();
    presenting = false;
}

void DrawingView::paintEvent(QPaintEvent*)
{
    if (handlers.paint && !presenting)
        handlers.paint();
    if (surface.width() == 0 || surface.height() == 0)
        return;
    // The drawing surface has QImage's RGB32 layout: shown without a copy.
    const QImage image(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
                       static_cast<qsizetype>(surface.width()) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void DrawingView::resizeEvent(QResizeEvent*)
{
    if (surface.width() != width() || surface.height() != height())
        surface = DrawingSurface(width(), height());
    if (handlers.resized)
        handlers.resized(width(), height());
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

void DrawingView::mouseMoveEvent(QMouseEvent* event)
{
    if (handlers.moved)
        handlers.moved(event->position().toPoint().x(), event->position().toPoint().y());
}
