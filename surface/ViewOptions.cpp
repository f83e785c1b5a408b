#include "ViewOptions.h"

#include "NumberText.h"

#include <cmath>

namespace {

const char* const appearanceKeys[] = {"hidden",      "shading",    "color-by",   "color-map",
                                      "color-range", "back-color", "mesh-lines", "mesh-color"};

bool readWholeLong(const std::string& text, long* value)
{
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size() || text.size() > 12)
        return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    *value = parseAtol(text);
    return true;
}

// Three whole numbers in range, separated by commas.
std::optional<std::string> threeNumbers(const std::string& option, const std::string& text, const IntRange& range,
                                        int values[3])
{
    const std::vector<std::string> parts = splitAt(text, ',');
    if (parts.size() != 3)
        return option + " wants three numbers separated by commas, not '" + text + "'";
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<long> value = wholeNumberIn(parts[i], range);
        if (!value)
            return range.problem(parts[i], option.c_str());
        values[i] = static_cast<int>(*value);
    }
    return std::nullopt;
}

// Three angles in degrees, written without blanks, as every number here is.
std::optional<std::string> readAngles(const std::string& option, const std::string& text, ViewSettings& settings)
{
    const std::vector<std::string> parts = splitAt(text, ',');
    double values[3] = {0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (parts.size() != 3 || part.empty() || part.find_first_of(" \t\n\v\f\r") != std::string::npos ||
            readDecimal(part, &values[i]) != part.size() || values[i] > 1e9 || values[i] < -1e9)
            return option + " wants three angles in degrees separated by commas, not '" + text + "'";
    }
    settings.angleX = radiansOf(values[0]);
    settings.angleY = radiansOf(values[1]);
    settings.angleZ = radiansOf(values[2]);
    return std::nullopt;
}

std::string rgbText(const Rgb& c)
{
    return formatInt(c.red) + "," + formatInt(c.green) + "," + formatInt(c.blue);
}

// The angle in degrees with the fewest decimals that read back to it.
std::string degreesOf(float radians)
{
    const double degrees = static_cast<double>(radians) * 180 / 3.14159265358979323846;
    for (int decimals = 0; decimals <= 12; ++decimals) {
        std::string text = formatFixed(degrees, decimals);
        double back = 0;
        readDecimal(text, &back);
        if (radiansOf(back) == radians)
            return text == "-0" ? "0" : text;
    }
    return formatShortest(degrees);
}

}  // namespace

std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<long> wholeNumberIn(const std::string& text, const IntRange& range)
{
    long value = 0;
    if (text.empty() || !readWholeLong(text, &value) || !range.holds(value))
        return std::nullopt;
    return value;
}

bool isAppearanceOption(std::string_view key)
{
    for (const char* k : appearanceKeys)
        if (key == k)
            return true;
    return false;
}

bool isViewOption(std::string_view key)
{
    for (const char* k : {"grid", "angles", "eye", "light", "ambient", "rate", "power", "surface-color", "background",
                          "preview-grid"})
        if (key == k)
            return true;
    return isAppearanceOption(key);
}

std::optional<std::string> applyViewOption(const std::string& key, const std::string& value, ViewSettings& settings,
                                           const std::string& prefix)
{
    const std::string option = prefix + key;
    ViewSettings changed = settings;
    const auto whole = [&](const IntRange& range, int& into) -> std::optional<std::string> {
        const std::optional<long> number = wholeNumberIn(value, range);
        if (!number)
            return range.problem(value, option.c_str());
        into = static_cast<int>(*number);
        return std::nullopt;
    };
    const auto color = [&](Rgb& into) -> std::optional<std::string> {
        int c[3];
        if (std::optional<std::string> problem = threeNumbers(option, value, colorRange, c))
            return problem;
        into = {c[0], c[1], c[2]};
        return std::nullopt;
    };
    std::optional<std::string> problem;
    if (key == "grid") {
        problem = whole(gridRange, changed.grid);
    } else if (key == "angles") {
        problem = readAngles(option, value, changed);
    } else if (key == "eye") {
        problem = whole(eyeRange, changed.eye);
    } else if (key == "light") {
        int light[3];
        problem = threeNumbers(option, value, lightRange, light);
        if (!problem) {
            changed.lightX = light[0];
            changed.lightY = light[1];
            changed.lightZ = light[2];
        }
    } else if (key == "ambient") {
        problem = whole(ambientRange, changed.ambient);
    } else if (key == "rate") {
        problem = whole(rateRange, changed.rate);
    } else if (key == "power") {
        problem = whole(powerRange, changed.power);
    } else if (key == "surface-color") {
        problem = color(changed.surfaceColor);
    } else if (key == "background") {
        problem = color(changed.background);
    } else if (key == "preview-grid") {
        int cells = 0;
        problem = whole(gridRange, cells);
        changed.previewGrid = cells;
    } else if (isAppearanceOption(key)) {
        if (std::optional<std::string> wrong = applySetting(key, value, changed.appearance))
            problem = prefix + *wrong;
    } else {
        problem = "there is no option " + option;
    }
    if (!problem)
        settings = changed;
    return problem;
}

std::vector<std::pair<std::string, std::string>> viewOptionsOf(const ViewSettings& s)
{
    const ViewSettings d;
    std::vector<std::pair<std::string, std::string>> options;
    if (s.grid != d.grid)
        options.emplace_back("grid", formatInt(s.grid));
    if (s.angleX != d.angleX || s.angleY != d.angleY || s.angleZ != d.angleZ)
        options.emplace_back("angles", degreesOf(s.angleX) + "," + degreesOf(s.angleY) + "," + degreesOf(s.angleZ));
    if (s.eye != d.eye)
        options.emplace_back("eye", formatInt(s.eye));
    if (s.lightX != d.lightX || s.lightY != d.lightY || s.lightZ != d.lightZ)
        options.emplace_back("light", formatInt(s.lightX) + "," + formatInt(s.lightY) + "," + formatInt(s.lightZ));
    if (s.ambient != d.ambient)
        options.emplace_back("ambient", formatInt(s.ambient));
    if (s.rate != d.rate)
        options.emplace_back("rate", formatInt(s.rate));
    if (s.power != d.power)
        options.emplace_back("power", formatInt(s.power));
    if (!(s.surfaceColor == d.surfaceColor))
        options.emplace_back("surface-color", rgbText(s.surfaceColor));
    if (!(s.background == d.background))
        options.emplace_back("background", rgbText(s.background));
    if (s.previewGrid)
        options.emplace_back("preview-grid", formatInt(*s.previewGrid));
    for (auto& setting : settingsOf(s.appearance))
        options.push_back(std::move(setting));
    return options;
}
