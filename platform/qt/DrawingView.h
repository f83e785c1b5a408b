// A widget that shows a drawing surface and reports its size, paint and
// mouse events to an owner; the owner draws into picture() and the widget only shows it. The
// picture has the screen's real pixels (device pixels: twice the widget's size on a screen of
// pixel ratio 2), so it is never scaled up; mouse positions stay in the widget's own units.
#pragma once

#include "DrawingSurface.h"

#include <QWidget>
#include <functional>

class DrawingView : public QWidget {
public:
    struct Handlers {
        std::function<void(int width, int height)> resized;  // in device pixels
        std::function<void()> paint;  // bring picture() up to date; it is shown right after
        std::function<void(Qt::MouseButton, int x, int y)> pressed;
        std::function<void(Qt::MouseButton, int x, int y)> released;
        std::function<void(int x, int y)> moved;
        std::function<void(int eighthsOfDegrees)> wheeled;  // positive away from the user
    };

    explicit DrawingView(QWidget* parent = nullptr);

    void setHandlers(Handlers h) { handlers = std::move(h); }
    // Shows picture() now as it is, without asking the owner to paint (a copy straight to the
    // window, as the animations make).
    void presentNow();

    // The client-size picture; a resize gives a new black one.
    DrawingSurface& picture() { return surface; }
    const DrawingSurface& picture() const { return surface; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Makes the picture the widget's size in device pixels; true when that was a new size.
    bool fitPicture();

    DrawingSurface surface{0, 0};
    Handlers handlers;
    bool presenting = false;
};
