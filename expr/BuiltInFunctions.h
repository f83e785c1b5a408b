// The language's functions, by their exact names, with their values and their bounds over an
// interval: the one table that evaluation, the interval bounds and the diagnosis read.
#pragma once

#include "CheckedMath.h"
#include "IntervalFunctions.h"

#include <cstring>

struct BuiltInFunction {
    const char* name;
    double (*apply)(double);
    std::optional<Interval> (*bounds)(const Interval&);  // over an interval, for implicit surfaces' cells
};

// In the order the names are looked up; the flat programs' function opcodes follow it.
inline constexpr BuiltInFunction builtInFunctions[] = {
    {"cos", checkedCos, cosBounds},          {"sin", checkedSin, sinBounds},
    {"tg", checkedTan, tgBounds},            {"arctg", checkedAtan, arctgBounds},
    {"arcsin", checkedAsin, arcsinBounds},   {"arccos", checkedAcos, arccosBounds},
    {"ln", checkedLog, lnBounds},            {"exp", checkedExp, expBounds},
    {"sqrt", checkedSqrt, sqrtBounds},
};
inline constexpr int builtInFunctionCount = sizeof builtInFunctions / sizeof builtInFunctions[0];

// The index of the function named name in builtInFunctions; -1 for none.
inline int builtInIndex(const char* name)
{
    for (int i = 0; i < builtInFunctionCount; ++i)
        if (std::strcmp(name, builtInFunctions[i].name) == 0)
            return i;
    return -1;
}
