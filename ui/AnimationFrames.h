// The pictures of one animation: one memory surface a frame, of the client's height and a
// memory bitmap's width (memoryBitmapWidth), all held until the animation ends.
#pragma once

#include "DrawingSurface.h"

#include <vector>

class AnimationFrames {
public:
    // All at once; throws std::bad_alloc when they do not fit in memory.
    AnimationFrames(int clientWidth, int clientHeight);

    DrawingSurface& operator[](int i) { return frames[static_cast<std::size_t>(i)]; }

private:
    std::vector<DrawingSurface> frames;
};
