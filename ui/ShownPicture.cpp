/*
 * Moves pictures between the view's drawing buffer and a kept copy. Drawing into the buffer does
 * not update the copy; keepBuffer or keepAndShow must do that.
 */
#include "ShownPicture.h"

#include "DrawingView.h"
#include "RetraceWait.h"

// The leading :: picks the free function over the member of the same name.
ShownPicture::ShownPicture(DrawingView& shownIn) : view(shownIn), retraceWait([this] { ::waitForRetrace(&view); })
{
}

DrawingSurface& ShownPicture::buffer()
{
    return view.picture();
}

void ShownPicture::present()
{
    view.presentNow();
}

void ShownPicture::keepBuffer(int width, int height)
{
    // The copy is reallocated only when the size changes.
    if (!keptCopy || keptCopy->width() != width || keptCopy->height() != height)
        keptCopy = std::make_unique<DrawingSurface>(width, height);
    keptCopy->copyFrom(view.picture(), 0, 0, width, height, 0, 0);
}

void ShownPicture::keepAndShow(std::unique_ptr<DrawingSurface> finished)
{
    keptCopy = std::move(finished);
    view.picture().copyFrom(*keptCopy, 0, 0, keptCopy->width(), keptCopy->height(), 0, 0);
}

void ShownPicture::showKept(int width, int height)
{
    if (keptCopy)
        view.picture().copyFrom(*keptCopy, 0, 0, width, height, 0, 0);
}
