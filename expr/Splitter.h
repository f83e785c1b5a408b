// The grammar's recursive splitter, over one text: where a part of it is cut, found in
// logarithmic time from an index of the text made once, instead of by scanning the part (which
// made deeply nested texts cost the square of their length).
//
// The split of a part, as the grammar defines it: outside parentheses (a '(' counting before it
// is looked at, a ')' likewise), the last ',', else the last '+' (not one directly after an
// 'E'), else the last '-' that is not a literal's sign (not the part's first character, not
// after one of "E-/*^"), else the last '*', '/', '^' in that order; else the first '(' anywhere
// (a call, or a group "(...)" when it is the part's first character, split again on its inside
// without its last character); else none, a leaf.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

class Splitter {
public:
    // What a part splits into: the codes of the node kinds it makes (fonction's ADD ... CALL, NAME
    // for a leaf), or a comma, which makes none.
    static constexpr int add = 0, subtract = 1, divide = 2, multiply = 3, power = 4, call = 5, leaf = 6, comma = -1;
    struct TooDeep {};

    struct Split {
        int kind;          // add ... call, leaf, or comma
        std::size_t lo;    // the part once groups are opened: [lo, hi)
        std::size_t hi;
        std::size_t cut;   // the operator, or the call's '(' (for kinds below NAME)
    };

    explicit Splitter(std::string_view text);

    // The split of [lo, hi). Every group opened adds one to depth; deeper than maxDepth throws
    // TooDeep.
    Split split(std::size_t lo, std::size_t hi, int& depth, int maxDepth) const;

    std::string_view text;

private:
    enum Class { kComma, kPlus, kMinus, kTimes, kDivide, kPower, kClasses };

    // The last position p in [lo, hi) of that class whose depth (after p's own parenthesis) is
    // level, or npos.
    std::size_t last(Class c, long level, std::size_t lo, std::size_t hi) const;

    std::vector<long> levels;  // levels[i]: depth after the first i characters
    std::vector<std::size_t> nextParen;  // nextParen[i]: the first '(' at or after i, or the end
    std::unordered_map<long, std::vector<std::size_t>> positions[kClasses];  // by depth, ascending
};
