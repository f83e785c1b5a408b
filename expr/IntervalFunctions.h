// Bounds of each of the language's functions over an interval, widened past their rounding;
// none where the function could fail somewhere in it (a root of a negative number, ln near 0,
// a pole of tg, an overflowing exp). The table of functions names them.
#pragma once

#include "Interval.h"

#include <optional>

std::optional<Interval> cosBounds(const Interval& a);
std::optional<Interval> sinBounds(const Interval& a);
std::optional<Interval> tgBounds(const Interval& a);
std::optional<Interval> arctgBounds(const Interval& a);
std::optional<Interval> arcsinBounds(const Interval& a);
std::optional<Interval> arccosBounds(const Interval& a);
std::optional<Interval> lnBounds(const Interval& a);
std::optional<Interval> expBounds(const Interval& a);
std::optional<Interval> sqrtBounds(const Interval& a);
