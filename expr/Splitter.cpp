#include "Splitter.h"

#include <algorithm>

Splitter::Splitter(std::string_view source) : text(source), levels(source.size() + 1), nextParen(source.size() + 1)
{
    const std::size_t n = text.size();
    levels[0] = 0;
    for (std::size_t i = 0; i < n; ++i)
        levels[i + 1] = levels[i] + (text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0);
    nextParen[n] = n;
    for (std::size_t i = n; i-- > 0;)
        nextParen[i] = text[i] == '(' ? i : nextParen[i + 1];
    // Whether a character counts depends on the one before it; at a part's first character the
    // grammar decides differently, which split() checks itself.
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const char before = i > 0 ? text[i - 1] : '\0';
        int cls = -1;
        switch (c) {
        case ',': cls = kComma; break;
        case '+':
            if (before != 'E')
                cls = kPlus;
            break;
        case '-':
            if (i > 0 && std::string_view("E-/*^").find(before) == std::string_view::npos)
                cls = kMinus;
            break;
        case '*': cls = kTimes; break;
        case '/': cls = kDivide; break;
        case '^': cls = kPower; break;
        default: break;
        }
        if (cls >= 0)
            positions[cls][levels[i + 1]].push_back(i);
    }
}

std::size_t Splitter::last(Class c, long level, std::size_t lo, std::size_t hi) const
{
    const auto found = positions[c].find(level);
    if (found == positions[c].end())
        return std::string_view::npos;
    const std::vector<std::size_t>& at = found->second;
    const auto end = std::lower_bound(at.begin(), at.end(), hi);
    if (end == at.begin() || *(end - 1) < lo)
        return std::string_view::npos;
    return *(end - 1);
}

Splitter::Split Splitter::split(std::size_t lo, std::size_t hi, int& depth, int maxDepth) const
{
    constexpr std::size_t none = std::string_view::npos;
    for (;; ++depth) {
        if (depth > maxDepth)
            throw TooDeep();
        const long level = levels[lo];
        if (const std::size_t at = last(kComma, level, lo, hi); at != none)
            return {comma, lo, hi, at};
        // A '+' first in the part counts whatever stands before it in the whole text; a '-'
        // first in the part never does.
        std::size_t plus = hi > lo ? last(kPlus, level, lo + 1, hi) : none;
        if (plus == none && hi > lo && text[lo] == '+')
            plus = lo;
        if (plus != none)
            return {add, lo, hi, plus};
        if (const std::size_t at = hi > lo ? last(kMinus, level, lo + 1, hi) : none; at != none)
            return {subtract, lo, hi, at};
        static constexpr struct {
            Class cls;
            int kind;
        } kRest[] = {{kTimes, multiply}, {kDivide, divide}, {kPower, power}};
        for (const auto& r : kRest)
            if (const std::size_t at = last(r.cls, level, lo, hi); at != none)
                return {r.kind, lo, hi, at};
        const std::size_t paren = nextParen[lo];
        if (paren >= hi)
            return {leaf, lo, hi, 0};
        if (paren > lo)
            return {call, lo, hi, paren};
        // A group: the text after the '(' without the last character, taken to be the ')'.
        hi = hi - lo >= 2 ? hi - 1 : lo + 1;
        lo = lo + 1;
    }
}
