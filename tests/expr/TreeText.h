// Test helpers: a tree's structure as text, and a plain walk of the tree that evaluates it the
// way the node table reads (the oracle for the flat evaluation form).
#pragma once

#include "CheckedMath.h"
#include "fonction.h"

#include <charconv>
#include <cstring>
#include <string>

// "MUL(u,CALL(sin,v))"; numbers in their shortest exact form; names quoted only when they
// contain anything but letters.
inline std::string describe(const fonction& node)
{
    static const char* const kNames[] = {"ADD", "SUB", "DIV", "MUL", "POW", "CALL"};
    switch (node.getKind()) {
    case fonction::NAME: {
        const std::string text = node.text();
        for (char c : text)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                return "'" + text + "'";
        return text;
    }
    case fonction::NUMBER: {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, node.value()).ptr;
        return std::string(buffer, end);
    }
    default:
        return std::string(kNames[node.getKind()]) + "(" + describe(node.left()) + "," + describe(node.right()) + ")";
    }
}

inline std::string describe(const char* text)
{
    return describe(fonction(text));
}

// Evaluation by walking the tree through its guarded accessors; names[i] reads values[i].
inline double walkWith(const fonction& node, const char* const* names, const double* values, int count)
{
    const auto walk = [&](const fonction& n) { return walkWith(n, names, values, count); };
    switch (node.getKind()) {
    case fonction::ADD: { const double a = walk(node.left()); return a + walk(node.right()); }
    case fonction::SUB: { const double a = walk(node.left()); return a - walk(node.right()); }
    case fonction::MUL: { const double a = walk(node.left()); return a * walk(node.right()); }
    case fonction::DIV: { const double a = walk(node.left()); return a / walk(node.right()); }
    case fonction::POW: { const double a = walk(node.left()); return checkedPow(a, walk(node.right())); }
    case fonction::NAME:
        for (int i = 0; i < count; ++i)
            if (std::strcmp(node.text(), names[i]) == 0)
                return values[i];
        throw fonction::NON_EVALUABLE();
    case fonction::NUMBER:
        return node.value();
    case fonction::CALL: {
        const char* name = node.left().text();
        double (*const functions[])(double) = {checkedCos, checkedSin, checkedTan, checkedAtan, checkedAsin,
                                               checkedAcos, checkedLog, checkedExp, checkedSqrt};
        const char* const functionNames[] = {"cos", "sin", "tg", "arctg", "arcsin", "arccos", "ln", "exp", "sqrt"};
        for (int i = 0; i < 9; ++i)
            if (std::strcmp(name, functionNames[i]) == 0)
                return functions[i](walk(node.right()));
        throw fonction::NON_EVALUABLE();
    }
    default:
        throw fonction::BUG();
    }
}

inline double walk(const fonction& node, double u, double v)
{
    static const char* const names[] = {"u", "v"};
    const double values[] = {u, v};
    return walkWith(node, names, values, 2);
}
