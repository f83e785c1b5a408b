// A numbered series of picture files: a name holding one printf-style %d, with an optional
// 0 and width (frame%02d.png), numbered from 0. The number is put in by hand: the name is never
// a format string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class FrameSeries {
public:
    // The series a name makes; none when it holds no %d or anything else after a %.
    static std::optional<FrameSeries> of(std::string_view name);
    // Whether the name holds a % at all.
    static bool asksForSeries(std::string_view name);

    std::string name(int frame) const;

private:
    std::string before, after;
    int width = 0;
    bool zeros = false;
};
