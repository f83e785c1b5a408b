// The Animate menu: full turns about the three view angles, and the morph between two
// surfaces. Each renders 36 frames, showing each as it is drawn, then replays them in step
// with the display for as long as the user answers Yes.
#include "AnimationFrames.h"
#include "DButtonDraw3.h"
#include "DDialogTransform.h"
#include "DSurfaceMorph.h"
#include "DrawingView.h"
#include "Messages.h"
#include "SurfaceRenderer.h"
#include "TDoNothingWindow.h"
#include "ViewSettings.h"

#include <QApplication>
#include <new>

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

void TDoNothingWindow::playAnimation(const std::function<void(DrawingSurface& frame, int i)>& drawFrame,
                                     const char* question)
{
    DrawingSurface& window = view->picture();
    const int width = window.width(), height = window.height();
    std::unique_ptr<AnimationFrames> frames;
    try {
        frames = std::make_unique<AnimationFrames>(width, height);
    } catch (const std::bad_alloc&) {
        showMessage({" Not enough memory for the 36 frames of the animation ", "Animation :", MessageIcon::warning,
                     MessageButtons::ok});
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i < AnimationFrames::count; ++i) {
        drawFrame((*frames)[i], i);
        window.copyFrom((*frames)[i], 0, 0, width, height, 0, 0);
        view->presentNow();
    }
    // The last frame becomes the off-screen copy that later repaints show.
    const int copyWidth = static_cast<int>(surface->viewWidth), copyHeight = static_cast<int>(surface->viewHeight);
    if (!offscreenBitmap)
        offscreenBitmap = std::make_unique<DrawingSurface>(copyWidth, copyHeight);
    offscreenBitmap->copyFrom(window, 0, 0, copyWidth, copyHeight, 0, 0);
    while (showMessage({question, "Animation :", MessageIcon::question, MessageButtons::yesNo}) ==
           MessageAnswer::yes) {
        for (int i = 0; i < AnimationFrames::count; ++i) {
            retraceWait();
            window.copyFrom((*frames)[i], 0, 0, width, height, 0, 0);
            view->presentNow();
        }
    }
    QApplication::restoreOverrideCursor();
}

void TDoNothingWindow::rotate(int axis, const char* question)
{
    DSurface& s = *surface;
    playAnimation(
        [&](DrawingSurface& frame, int i) {
            const float angle = static_cast<float>(2 * i * kPi / 36.0);
            s.setAngles(axis == 0 ? angle : -1.0f, axis == 1 ? angle : -1.0f, axis == 2 ? angle : -1.0f);
            draw(s, frame, view->picture().width(), view->picture().height());
        },
        question);
}

void TDoNothingWindow::CmRotateX()
{
    rotate(0, "Rotate around X \n Replay ?");
}

void TDoNothingWindow::CmRotateY()
{
    rotate(1, "Rotate around Y \n Replay ?");
}

void TDoNothingWindow::CmRotateZ()
{
    rotate(2, "Rotate around Z \n Replay ?");
}

void TDoNothingWindow::CmTransform()
{
    DSurface& source = transformDialog->sourceButton->sampleSurface;
    DSurface& dest = transformDialog->destButton->sampleSurface;
    source.copyFrom(*surface);
    dest.copyFrom(*surface);
    if (transformDialog->exec() != QDialog::Accepted)
        return;
    DSurfaceMorph morph(surface->nu, surface->nv);
    morph.copyFrom(source);
    morph.setDestination(dest);
    const int width = view->picture().width(), height = view->picture().height();
    morph.setViewSize(width, height);
    centreSquare(morph, width, height);
    playAnimation(
        [&](DrawingSurface& frame, int i) {
            morph.verticesValid = 0;
            morph.morphFactor = static_cast<float>((35 - i) / 35.0);
            draw(morph, frame, width, height);
        },
        "Tranform  \n Replay ?");
}
