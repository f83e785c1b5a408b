// The picture the window shows: the client-size buffer that paints and animations draw into
// and that is presented as it is, the kept copy of the last full picture (or animation frame)
// that plain repaints show again, and the wait for the display's next frame that paces replays.
#pragma once

#include "DrawingSurface.h"

#include <functional>
#include <memory>

class DrawingView;

class ShownPicture {
public:
    explicit ShownPicture(DrawingView& view);

    // The client-size buffer the window's pictures are drawn into.
    DrawingSurface& buffer();
    // Shows the buffer now, as it is (a copy straight to the window, as animations make).
    void present();
    // The buffer's top-left width by height becomes the kept copy.
    void keepBuffer(int width, int height);
    // finished, drawn at the buffer's size, becomes the kept copy and is shown in the buffer.
    void keepAndShow(std::unique_ptr<DrawingSurface> finished);
    // The kept copy into the buffer's top-left width by height; nothing before the first.
    void showKept(int width, int height);
    // The kept copy; null before the first.
    const DrawingSurface* kept() const { return keptCopy.get(); }

    // Waits for the next frame boundary of the window's screen (or as set).
    void waitForRetrace() { retraceWait(); }
    void setRetraceWait(std::function<void()> wait) { retraceWait = std::move(wait); }

private:
    DrawingView& view;
    std::unique_ptr<DrawingSurface> keptCopy;
    std::function<void()> retraceWait;
};
