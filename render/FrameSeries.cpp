#include "FrameSeries.h"

bool FrameSeries::asksForSeries(std::string_view name)
{
    return name.find('%') != std::string_view::npos;
}

std::optional<FrameSeries> FrameSeries::of(std::string_view name)
{
    const std::size_t at = name.find('%');
    if (at == std::string_view::npos)
        return std::nullopt;
    FrameSeries series;
    series.before = std::string(name.substr(0, at));
    std::size_t i = at + 1;
    if (i < name.size() && name[i] == '0') {
        series.zeros = true;
        ++i;
    }
    while (i < name.size() && name[i] >= '0' && name[i] <= '9' && series.width < 100)
        series.width = series.width * 10 + (name[i++] - '0');
    if (i >= name.size() || name[i] != 'd' || series.width >= 100)
        return std::nullopt;
    series.after = std::string(name.substr(i + 1));
    if (series.after.find('%') != std::string::npos)
        return std::nullopt;
    return series;
}

std::string FrameSeries::name(int frame) const
{
    std::string number = std::to_string(frame);
    if (number.size() < static_cast<std::size_t>(width))
        number.insert(0, static_cast<std::size_t>(width) - number.size(), zeros ? '0' : ' ');
    return before + number + after;
}
