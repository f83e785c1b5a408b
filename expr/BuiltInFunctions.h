// The language's functions, by their exact names: the one table that evaluation, the interval
// bounds and the diagnosis read.
#pragma once

#include "CheckedMath.h"

#include <cstring>

struct BuiltInFunction {
    const char* name;
    double (*apply)(double);
};

// In the order the names are looked up; the flat programs' function opcodes follow it.
inline constexpr BuiltInFunction builtInFunctions[] = {
    {"cos", checkedCos},     {"sin", checkedSin},       {"tg", checkedTan},
    {"arctg", checkedAtan},  {"arcsin", checkedAsin},   {"arccos", checkedAcos},
    {"ln", checkedLog},      {"exp", checkedExp},       {"sqrt", checkedSqrt},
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
