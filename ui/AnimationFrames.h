// The pictures of one animation: 36 memory surfaces of the client's height, each a multiple
// of 16 pixels wide above the client's width, all held until the animation ends.
#pragma once

#include "DrawingSurface.h"

#include <vector>

class AnimationFrames {
public:
    static constexpr int count = 36;

    // The smallest multiple of 16 above the client width.
    static int frameWidth(int clientWidth) { return (clientWidth + 16) & ~15; }

    // All 36 at once; throws std::bad_alloc when they do not fit in memory.
    AnimationFrames(int clientWidth, int clientHeight);

    DrawingSurface& operator[](int i) { return frames[static_cast<std::size_t>(i)]; }

private:
    std::vector<DrawingSurface> frames;
};
