// The Animate menu: full turns about the three view angles, and the morph between two
// surfaces. Each renders 36 frames, showing each as it is drawn, then replays them in step
// with the display for as long as the user answers Yes. And File > Export Animation, which
// writes the frames of either to a GIF or a series of PNG files.
#pragma once

#include "CommonDialogs.h"

#include <functional>

struct CommandContext;
class DDialogTransform;
class DrawingSurface;

class AnimationCommands {
public:
    explicit AnimationCommands(CommandContext& context);

    // axis 0, 1, 2: X, Y, Z.
    void rotate(int axis);
    void transform();
    // Asks which animation, the delay and the file, then draws the frames of the current
    // view off the GUI thread with progress and cancel; cancelled, it writes nothing.
    void exportAnimation();

private:
    void play(const std::function<void(DrawingSurface& frame, int i)>& drawFrame, const char* question);

    CommandContext& context;
    DDialogTransform* transformDialog;  // built once; owned through Qt's parent
    FileDialogRecord animationFileData{
        "Animated GIF (*.GIF);;MP4 Video (*.MP4);;WebM Video (*.WEBM);;Animated WebP (*.WEBP);;PNG Frames (*.PNG)",
        "GIF", QString(), QString()};
    // The implicit surface an implicit one is turned into.
    FileDialogRecord implicitDestinationData{"Implicit Surface Files (*.VLI)", "VLI", QString(), QString()};
};
