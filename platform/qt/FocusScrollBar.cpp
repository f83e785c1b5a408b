/*
 * Turns key presses into slider actions, so step sizes, range limits and signals stay
 * QScrollBar's, and draws the focus frame over the style's own painting.
 */
#include "FocusScrollBar.h"

#include <QKeyEvent>
#include <QPainter>

FocusScrollBar::FocusScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FocusScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right: case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_Left: case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
    case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
    case Qt::Key_Home: triggerAction(SliderToMinimum); break;
    case Qt::Key_End: triggerAction(SliderToMaximum); break;
    // The base class decides whether to accept other keys, hence the return before accept().
    default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
}

void FocusScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // A pen 2 wide is centred on its path; the inset of 1 keeps the whole frame inside the widget.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
