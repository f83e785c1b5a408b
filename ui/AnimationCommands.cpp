#include "AnimationCommands.h"

#include "Animation.h"
#include "AnimationFrames.h"
#include "CommandContext.h"
#include "AnimationExport.h"
#include "DDialogTransform.h"
#include "DSurfaceParam.h"
#include "ExportAnimationDialog.h"
#include "FileChoice.h"
#include "FrameSeries.h"
#include "PictureFile.h"
#include "WorkWithProgress.h"
#include "DSurfaceMorph.h"
#include "Messages.h"
#include "SurfaceRenderer.h"
#include "ViewSettings.h"

#include <QApplication>
#include <atomic>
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

void AnimationCommands::exportAnimation()
{
    ExportAnimationDialog dialog(context.dialogParent(), context.commonDialogs());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const DSurface& current = context.currentSurface();
    // The export draws its own copy of the view, so that the window stays free meanwhile.
    std::unique_ptr<DSurface> drawn;
    DSurfaceMorph* morph = nullptr;
    if (dialog.animation() == ExportAnimationDialog::transform) {
        DSurfaceParam destination(1, 1);
        if (!destination.load(localPath(dialog.destinationFile()).c_str()))
            return;
        auto blend = std::make_unique<DSurfaceMorph>(current.nu, current.nv);
        blend->copyFrom(current);
        blend->setDestination(destination);
        morph = blend.get();
        drawn = std::move(blend);
    } else {
        auto copy = std::make_unique<DSurfaceParam>(current.nu, current.nv);
        copy->copyFrom(current);
        drawn = std::move(copy);
    }
    drawn->setViewAngles(current.angleX, current.angleY, current.angleZ);
    drawn->setLight({current.lightX, current.lightY, current.lightZ, current.ambient, current.diffuse,
                     current.reflexionRate, current.reflexionPower});
    const int width = context.picture().width(), height = context.picture().height();
    drawn->setViewSize(width, height);
    centreSquare(*drawn, width, height);

    const std::optional<QString> chosen = context.commonDialogs().saveFile(context.dialogParent(), animationFileData);
    if (!chosen)
        return;
    // A GIF is written under the name chosen; PNG frames are numbered (FrameSeries).
    const bool gif = wants(*chosen, animationFileData.selectedFilter, "GIF");
    const char* const extension = gif ? ".gif" : ".png";
    std::string path = localPath(*chosen);
    if (!hasExtension(path, extension) && wants(*chosen, animationFileData.selectedFilter, extension + 1))
        path += extension;  // typed without one, under its filter
    if (!gif && (!FrameSeries::of(path) || !hasExtension(path, ".png"))) {
        showMessage({"A series of PNG frames needs a name ending in .png, with at most one %d.", "Export Animation",
                     MessageIcon::warning, MessageButtons::ok});
        return;
    }

    AnimationExport request;
    const int axis = static_cast<int>(dialog.animation());
    DSurface& surface = *drawn;
    request.setFrame = [&](int i) {
        if (morph != nullptr)
            morph->setMorphFactor(morphFactorOf(i));
        else
            setTurnFrame(surface, axis, i);
    };
    request.width = width;
    request.height = height;
    request.hidden = context.hiddenSurfaces();
    request.output = path;
    request.delayMilliseconds = dialog.frameDelayMilliseconds();
    AnimationOutcome outcome;
    bool memoryShort = false;
    const bool finished = workWithProgress(
        context.dialogParent(), "Export Animation", "Drawing the frames of the animation...", animationFrameCount,
        [&](std::atomic<int>& done, const std::atomic<bool>& cancel) {
            request.progress = [&](int frames) {
                done = frames;
                return !cancel;
            };
            try {
                outcome = ::exportAnimation(surface, request);
            } catch (const std::bad_alloc&) {
                memoryShort = true;
            }
        });
    if (memoryShort) {
        showMessage({" Not enough memory for the 36 frames of the animation ", "Export Animation",
                     MessageIcon::warning, MessageButtons::ok});
        return;
    }
    if (!finished || outcome.cancelled)
        return;
    if (reported(outcome.path, outcome.file) && outcome.mathErrors)
        showMessage({mathWarningText, mathWarningCaption, MessageIcon::warning, MessageButtons::ok});
}
