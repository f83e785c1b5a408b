#include "FrameSeries.h"

namespace {

// The length of the number's place (%d, %Nd, %0Nd with N below 100) at name[at], or 0.
std::size_t placeAt(std::string_view name, std::size_t at)
{
    if (name[at] != '%')
        return 0;
    std::size_t i = at + 1;
    const std::size_t digits = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9' && i - digits < 3)
        ++i;
    if (i - digits == 3 || i >= name.size() || name[i] != 'd')
        return 0;
    return i + 1 - at;
}

}  // namespace

std::optional<FrameSeries> FrameSeries::of(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    const std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t place = std::string_view::npos, length = 0;
    for (std::size_t i = fileStart; i < name.size(); ++i) {
        if (const std::size_t found = placeAt(name, i)) {
            if (place != std::string_view::npos)
                return std::nullopt;
            place = i;
            length = found;
            i += found - 1;
        }
    }
    FrameSeries series;
    if (place == std::string_view::npos) {
        const std::size_t dot = name.rfind('.');
        const std::size_t at = dot == std::string_view::npos || dot <= fileStart ? name.size() : dot;
        series.before = std::string(name.substr(0, at));
        series.after = std::string(name.substr(at));
        series.width = 2;
        series.zeros = true;
        return series;
    }
    series.before = std::string(name.substr(0, place));
    series.after = std::string(name.substr(place + length));
    std::size_t i = place + 1;
    if (name[i] == '0') {
        series.zeros = true;
        ++i;
    }
    for (; name[i] != 'd'; ++i)
        series.width = series.width * 10 + (name[i] - '0');
    return series;
}

std::string FrameSeries::name(int frame) const
{
    std::string number = std::to_string(frame);
    if (number.size() < static_cast<std::size_t>(width))
        number.insert(0, static_cast<std::size_t>(width) - number.size(), zeros ? '0' : ' ');
    return before + number + after;
}
