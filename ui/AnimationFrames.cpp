#include "AnimationFrames.h"

#include "Animation.h"

AnimationFrames::AnimationFrames(int clientWidth, int clientHeight)
{
    frames.reserve(animationFrameCount);
    for (int i = 0; i < animationFrameCount; ++i)
        frames.emplace_back(memoryBitmapWidth(clientWidth), clientHeight);
}
