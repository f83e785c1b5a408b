#include "AnimationFrames.h"

AnimationFrames::AnimationFrames(int clientWidth, int clientHeight)
{
    frames.reserve(count);
    for (int i = 0; i < count; ++i)
        frames.emplace_back(frameWidth(clientWidth), clientHeight);
}
