// How the mouse turns the view, in the window and on the page alike: a degree a pixel. The left
// button turns the X angle by dx and the Y angle by dy; the right one turns the Z angle by dx
// and moves the eye by dy, farther as the pointer goes down, within the eye's range.
#pragma once

#include "CheckedMath.h"
#include "Settings.h"

#include <algorithm>
#include <array>

struct ViewTurn {
    std::array<double, 3> angles;  // in radians or degrees (AngleUnit)
    long eye;
};

// The window holds angles in radians, a page's address in degrees.
enum class AngleUnit { radians, degrees };

inline ViewTurn turnedByMouse(const ViewTurn& pressed, bool left, int dx, int dy, AngleUnit unit)
{
    // In double, pi as the system has it: press + dx * pi / 180, as the window has always turned.
    const auto turn = [unit](double angle, int pixels) {
        return unit == AngleUnit::radians ? angle + pixels * pi / 180 : angle + pixels;
    };
    ViewTurn turned = pressed;
    if (left) {
        turned.angles[0] = turn(pressed.angles[0], dx);
        turned.angles[1] = turn(pressed.angles[1], dy);
    } else {
        turned.angles[2] = turn(pressed.angles[2], dx);
        turned.eye = std::clamp<long>(pressed.eye + dy, eyeRange.low, eyeRange.high);
    }
    return turned;
}
