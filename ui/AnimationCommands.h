// The Animate menu: full turns about the three view angles, and the morph between two
// surfaces. Each renders 36 frames, showing each as it is drawn, then replays them in step
// with the display for as long as the user answers Yes.
#pragma once

#include <functional>

class CommandContext;
class DDialogTransform;
class DrawingSurface;

class AnimationCommands {
public:
    explicit AnimationCommands(CommandContext& context);

    // axis 0, 1, 2: X, Y, Z.
    void rotate(int axis);
    void transform();

private:
    void play(const std::function<void(DrawingSurface& frame, int i)>& drawFrame, const char* question);

    CommandContext& context;
    DDialogTransform* transformDialog;  // built once; owned through Qt's parent
};
