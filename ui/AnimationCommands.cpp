#include "AnimationCommands.h"

#include "Animation.h"
#include "AnimationFrames.h"
#include "CommandContext.h"
#include "DDialogTransform.h"
#include "DSurfaceMorph.h"
#include "FileChoice.h"
#include "Messages.h"
#include "SurfaceFiles.h"
#include "DSurfaceParam.h"
#include "ExportAnimationDialog.h"
#include "Drawing.h"
#include "ExportRequests.h"
#include "FileChoice.h"
#include "FrameSeries.h"
#include "Messages.h"
#include "ShownPicture.h"
#include "SurfaceRenderer.h"
#include "WorkWithProgress.h"

#include <QApplication>
#include <atomic>
#include <memory>
#include <new>

namespace {

void notEnoughMemoryForFrames(const char* caption)
{
    showMessage({" Not enough memory for the " + std::to_string(animationFrameCount) + " frames of the animation ",
                 caption, MessageIcon::warning, MessageButtons::ok});
}

}  // namespace

AnimationCommands::AnimationCommands(CommandContext& commandContext)
    : context(commandContext), transformDialog(new DDialogTransform(context.dialogParent, context.dialogs))
{
}

void AnimationCommands::play(const std::function<void(DrawingSurface& frame, int i)>& drawFrame,
                             const char* question)
{
    DrawingSurface& window = context.shown.buffer();
    const int width = window.width(), height = window.height();
    std::unique_ptr<AnimationFrames> frames;
    try {
        frames = std::make_unique<AnimationFrames>(width, height);
    } catch (const std::bad_alloc&) {
        notEnoughMemoryForFrames("Animation :");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i < animationFrameCount; ++i) {
        drawFrame((*frames)[i], i);
        window.copyFrom((*frames)[i], 0, 0, width, height, 0, 0);
        context.shown.present();
    }
    context.shown.keepBuffer(width, height);
    QApplication::restoreOverrideCursor();  // the question waits for the user
    while (showMessage({question, "Animation :", MessageIcon::question, MessageButtons::yesNo}) ==
           MessageAnswer::yes) {
        for (int i = 0; i < animationFrameCount; ++i) {
            context.shown.waitForRetrace();
            window.copyFrom((*frames)[i], 0, 0, width, height, 0, 0);
            context.shown.present();
        }
    }
}

void AnimationCommands::rotate(int axis)
{
    static const char* const kQuestions[3] = {"Rotate around X \n Replay ?", "Rotate around Y \n Replay ?",
                                              "Rotate around Z \n Replay ?"};
    DSurface& s = context.surface();
    const int width = context.shown.buffer().width(), height = context.shown.buffer().height();
    play(
        [&](DrawingSurface& frame, int i) {
            setTurnFrame(s, axis, i);
            draw(s, frame, width, height, context.appearance());
        },
        kQuestions[axis]);
}

void AnimationCommands::transform()
{
    const DSurface& surface = context.surface();
    std::unique_ptr<DSurface> morph;
    if (surface.triangleMesh() != nullptr) {
        // An implicit surface turns into another of the same box and cells, chosen as a file.
        const std::optional<QString> path = context.dialogs.openFile(context.dialogParent, implicitDestinationData);
        if (!path)
            return;
        const std::unique_ptr<DSurface> destination = loadSurface(localPath(*path).c_str());
        if (!destination)
            return;
        std::string whyNot;
        morph = surface.morphTowards(*destination, &whyNot);
        if (!morph) {
            showMessage({whyNot, "Transform", MessageIcon::warning, MessageButtons::ok});
            return;
        }
    } else {
        transformDialog->showSurface(surface);
        if (transformDialog->exec() != QDialog::Accepted)
            return;
        auto grid = std::make_unique<DSurfaceMorph>(surface.nu, surface.nv);
        grid->copyFrom(transformDialog->source());
        grid->setDestination(transformDialog->destination());
        morph = std::move(grid);
    }
    const int width = context.shown.buffer().width(), height = context.shown.buffer().height();
    morph->setViewSize(width, height);
    centreSquare(*morph, width, height);
    play(
        [&](DrawingSurface& frame, int i) {
            morph->setMorphFactor(morphFactorOf(i));
            draw(*morph, frame, width, height, context.appearance());
        },
        "Tranform  \n Replay ?");
}

void AnimationCommands::exportAnimation()
{
    ExportAnimationDialog dialog(context.dialogParent, context.dialogs);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<DSurface> destination;
    if (dialog.animation() == ExportAnimationDialog::transform) {
        destination = loadSurface(localPath(dialog.destinationFile()).c_str());
        if (!destination)
            return;
        std::string whyNot;
        if (!context.surface().morphTowards(*destination, &whyNot)) {
            showMessage({whyNot, "Export Animation", MessageIcon::warning, MessageButtons::ok});
            return;
        }
    }
    const std::optional<QString> chosen = context.dialogs.saveFile(context.dialogParent, animationFileData);
    if (!chosen)
        return;
    // One file is written under the name chosen; PNG frames are numbered (FrameSeries).
    struct FileKind {
        const char* extension;
        AnimationKind kind;
    };
    static const FileKind kinds[] = {{"gif", AnimationKind::gif},
                                     {"mp4", AnimationKind::mp4},
                                     {"webm", AnimationKind::webm},
                                     {"webp", AnimationKind::webp},
                                     {"png", AnimationKind::pngFrames}};
    const FileKind* chosenKind = &kinds[4];
    for (const FileKind& k : kinds)
        if (isOfKind(*chosen, animationFileData.selectedFilter, k.extension)) {
            chosenKind = &k;
            break;
        }
    const std::string extension = std::string(".") + chosenKind->extension;
    std::string path = localPath(*chosen);
    if (!hasExtension(path, extension) && isOfKind(*chosen, animationFileData.selectedFilter, chosenKind->extension))
        path += extension;  // typed without one, under its filter
    if (chosenKind->kind == AnimationKind::pngFrames && (!FrameSeries::of(path) || !hasExtension(path, ".png"))) {
        showMessage({"A series of PNG frames needs a name ending in .png, with at most one %d.", "Export Animation",
                     MessageIcon::warning, MessageButtons::ok});
        return;
    }

    AnimationRequest request;
    request.path = path;
    request.kind = chosenKind->kind;
    request.width = context.shown.buffer().width();
    request.height = context.shown.buffer().height();
    request.appearance = context.appearance();
    request.delayMilliseconds = dialog.frameDelayMilliseconds();
    if (dialog.animation() == ExportAnimationDialog::transform)
        request.morphInto = destination.get();
    else
        request.turnAxis = static_cast<int>(dialog.animation());
    // The copy is made here, where the view is safe to read; the frames are drawn off the GUI
    // thread, so that the window stays free meanwhile.
    std::unique_ptr<DSurface> copy = copyForExport(context.surface(), request);
    ExportOutcome outcome;
    bool memoryShort = false;
    const bool finished = workWithProgress(
        context.dialogParent, "Export Animation", "Drawing the frames of the animation...", animationFrameCount,
        [&](std::atomic<int>& done, const std::atomic<bool>& cancel) {
            request.progress = [&](int frames) {
                done = frames;
                return !cancel;
            };
            try {
                outcome = ::exportAnimation(std::move(copy), request);
            } catch (const std::bad_alloc&) {
                memoryShort = true;
            }
        });
    if (memoryShort) {
        notEnoughMemoryForFrames("Export Animation");
        return;
    }
    if (finished && toldUnlessWritten(outcome))
        warnOfMathErrors(outcome);
}
