// A numbered series of picture files, the frames of an animation written as PNG or BMP files.
// The frame number goes where the file's own name (what follows the last '/') holds %d, or
// %Nd or %0Nd for a width of N (padded with blanks or zeros), from 0; a name with none gets
// %02d before its extension. Every other % is a character like any other, also in the
// folders' names, and so is every % in the name of a single picture or GIF. The number is put
// in by hand: the name is never a format string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class FrameSeries {
public:
    // The series a name makes; none when its file name holds more than one place for the number.
    static std::optional<FrameSeries> of(std::string_view name);

    std::string name(int frame) const;

private:
    std::string before, after;
    int width = 0;
    bool zeros = false;
};
