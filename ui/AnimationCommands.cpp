#include "AnimationCommands.h"

#include "Animation.h"
#include "AnimationFrames.h"
#include "CommandContext.h"
#include "DDialogTransform.h"
#include "DSurfaceMorph.h"
#include "Messages.h"
#include "SurfaceRenderer.h"
#include "ViewSettings.h"

#include <QApplication>
#include <memory>
#include <new>

AnimationCommands::AnimationCommands(CommandContext& commandContext)
    : context(commandContext), transformDialog(new DDialogTransform(context.dialogParent(), context.commonDialogs()))
{
}

void AnimationCommands::play(const std::function<void(DrawingSurface& frame, int i)>& drawFrame,
                             const char* question)
{
    DrawingSurface& window = context.picture();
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
        context.presentPicture();
    }
    context.keepPictureShown();
    QApplication::restoreOverrideCursor();  // the question waits for the user
    while (showMessage({question, "Animation :", MessageIcon::question, MessageButtons::yesNo}) ==
           MessageAnswer::yes) {
        for (int i = 0; i < AnimationFrames::count; ++i) {
            context.waitForRetrace();
            window.copyFrom((*frames)[i], 0, 0, width, height, 0, 0);
            context.presentPicture();
        }
    }
}

void AnimationCommands::rotate(int axis)
{
    static const char* const kQuestions[3] = {"Rotate around X \n Replay ?", "Rotate around Y \n Replay ?",
                                              "Rotate around Z \n Replay ?"};
    DSurface& s = context.currentSurface();
    const int width = context.picture().width(), height = context.picture().height();
    play(
        [&](DrawingSurface& frame, int i) {
            setTurnFrame(s, axis, i);
            draw(s, frame, width, height, context.hiddenSurfaces());
        },
        kQuestions[axis]);
}

void AnimationCommands::transform()
{
    const DSurface& surface = context.currentSurface();
    transformDialog->showSurface(surface);
    if (transformDialog->exec() != QDialog::Accepted)
        return;
    DSurfaceMorph morph(surface.nu, surface.nv);
    morph.copyFrom(transformDialog->source());
    morph.setDestination(transformDialog->destination());
    const int width = context.picture().width(), height = context.picture().height();
    morph.setViewSize(width, height);
    centreSquare(morph, width, height);
    play(
        [&](DrawingSurface& frame, int i) {
            morph.setMorphFactor(morphFactorOf(i));
            draw(morph, frame, width, height, context.hiddenSurfaces());
        },
        "Tranform  \n Replay ?");
}
