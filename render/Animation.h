// The frames of the two animations, shared by the window and velmora-render so that an
// exported animation is the one the window plays, frame for frame.
#pragma once

class DSurface;

inline constexpr int animationFrameCount = 36;

// Frame i of a full turn about axis (0 x, 1 y, 2 z): that angle becomes 2 i pi / 36, the
// others are kept.
void setTurnFrame(DSurface& surface, int axis, int i);

// The morph factor of frame i: from 1 (the source) down to 0 (the destination).
float morphFactorOf(int i);
