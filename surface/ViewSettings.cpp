#include "ViewSettings.h"

#include "CheckedMath.h"
#include "DSurface.h"
#include "NumberText.h"

#include <algorithm>

std::string IntRange::problem(const std::string& given, const char* as) const
{
    return std::string(as != nullptr ? as : name) + " wants a whole number from " + formatInt(low) + " to " + formatInt(high) + ", not '" +
           given + "'";
}

namespace {

template <class Choice, std::size_t N>
std::optional<Choice> named(std::string_view word, const std::pair<Choice, const char*> (&names)[N])
{
    for (const auto& [choice, name] : names)
        if (word == name)
            return choice;
    return std::nullopt;
}

template <class Choice, std::size_t N>
const char* nameIn(Choice choice, const std::pair<Choice, const char*> (&names)[N])
{
    for (const auto& [c, name] : names)
        if (c == choice)
            return name;
    return "";
}

const std::pair<HiddenSurfaces, const char*> hiddenNames[] = {{HiddenSurfaces::painter, "painter"},
                                                               {HiddenSurfaces::exact, "exact"}};
const std::pair<Shading, const char*> shadingNames[] = {{Shading::flat, "flat"}, {Shading::smooth, "smooth"}};
const std::pair<ColorBy, const char*> colorByNames[] = {
    {ColorBy::surface, "surface"}, {ColorBy::height, "height"}, {ColorBy::u, "u"}, {ColorBy::v, "v"}};
const std::pair<ColorMap, const char*> colorMapNames[] = {
    {ColorMap::viridis, "viridis"}, {ColorMap::cividis, "cividis"}, {ColorMap::magma, "magma"},
    {ColorMap::inferno, "inferno"}, {ColorMap::plasma, "plasma"},   {ColorMap::turbo, "turbo"},
    {ColorMap::grey, "grey"}};

}  // namespace

const char* nameOf(HiddenSurfaces hidden)
{
    return nameIn(hidden, hiddenNames);
}

const char* nameOf(Shading shading)
{
    return nameIn(shading, shadingNames);
}

const char* nameOf(ColorBy colorBy)
{
    return nameIn(colorBy, colorByNames);
}

const char* nameOf(ColorMap map)
{
    return nameIn(map, colorMapNames);
}

std::optional<HiddenSurfaces> hiddenSurfacesNamed(std::string_view word)
{
    return named(word, hiddenNames);
}

std::optional<Shading> shadingNamed(std::string_view word)
{
    return named(word, shadingNames);
}

std::optional<ColorBy> colorByNamed(std::string_view word)
{
    const std::optional<ColorBy> choice = named(word, colorByNames);
    return choice == ColorBy::surface ? std::nullopt : choice;
}

std::optional<ColorMap> colorMapNamed(std::string_view word)
{
    return named(word, colorMapNames);
}

namespace {

std::string textOf(const Rgb& c)
{
    return formatInt(c.red) + "," + formatInt(c.green) + "," + formatInt(c.blue);
}

// Two texts split at the one comma, or none.
std::optional<std::pair<std::string_view, std::string_view>> pairOf(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    return std::pair{text.substr(0, comma), text.substr(comma + 1)};
}

}  // namespace

std::optional<Rgb> rgbFrom(std::string_view text)
{
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        values[i] = static_cast<int>(parseAtol(part));
        if (!colorRange.holds(values[i]) || (i < 2) != (comma != std::string_view::npos))
            return std::nullopt;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return Rgb{values[0], values[1], values[2]};
}

std::optional<std::pair<double, double>> rangeFrom(std::string_view text)
{
    const auto parts = pairOf(text);
    double low = 0, high = 0;
    if (!parts || !parseWholeDouble(parts->first, &low) || !parseWholeDouble(parts->second, &high) || !(low < high))
        return std::nullopt;
    return std::pair{low, high};
}

std::vector<std::pair<std::string, std::string>> settingsOf(const Appearance& a)
{
    const Appearance d;
    std::vector<std::pair<std::string, std::string>> settings;
    if (a.hidden != d.hidden)
        settings.emplace_back("hidden", nameOf(a.hidden));
    if (a.shading != d.shading)
        settings.emplace_back("shading", nameOf(a.shading));
    if (a.colorBy != d.colorBy)
        settings.emplace_back("color-by", nameOf(a.colorBy));
    if (a.colorMap != d.colorMap)
        settings.emplace_back("color-map", nameOf(a.colorMap));
    if (a.colorRange)
        settings.emplace_back("color-range",
                              formatShortest(a.colorRange->first) + "," + formatShortest(a.colorRange->second));
    if (a.backColor)
        settings.emplace_back("back-color", textOf(*a.backColor));
    if (a.meshLines != d.meshLines)
        settings.emplace_back("mesh-lines", formatInt(a.meshLines));
    if (a.meshColor != d.meshColor)
        settings.emplace_back("mesh-color", textOf(a.meshColor));
    return settings;
}

std::optional<std::string> applySetting(std::string_view key, std::string_view value, Appearance& a)
{
    const auto bad = [&](const char* wants) {
        return std::string(key) + " wants " + wants + ", not '" + std::string(value) + "'";
    };
    if (key == "hidden") {
        const auto v = hiddenSurfacesNamed(value);
        if (!v)
            return bad("painter or exact");
        a.hidden = *v;
    } else if (key == "shading") {
        const auto v = shadingNamed(value);
        if (!v)
            return bad("flat or smooth");
        a.shading = *v;
    } else if (key == "color-by") {
        const auto v = colorByNamed(value);
        if (!v)
            return bad("height, u or v");
        a.colorBy = *v;
    } else if (key == "color-map") {
        const auto v = colorMapNamed(value);
        if (!v)
            return bad("viridis, cividis, magma, inferno, plasma, turbo or grey");
        a.colorMap = *v;
    } else if (key == "color-range") {
        const auto v = rangeFrom(value);
        if (!v)
            return bad("LO,HI, two numbers with LO below HI");
        a.colorRange = *v;
    } else if (key == "back-color" || key == "mesh-color") {
        const auto v = rgbFrom(value);
        if (!v)
            return bad("R,G,B, three whole numbers from 0 to 255");
        if (key == "back-color")
            a.backColor = *v;
        else
            a.meshColor = *v;
    } else if (key == "mesh-lines") {
        long n = -1;
        if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string_view::npos ||
            !meshLinesRange.holds(n = parseAtol(value)))
            return meshLinesRange.problem(std::string(value));
        a.meshLines = static_cast<int>(n);
    } else {
        return "no setting is called '" + std::string(key) + "'";
    }
    return std::nullopt;
}

int shownLight(float field)
{
    return truncateToInt(field * 100.0 + 100.0) - 100;
}

float radiansOf(double degrees)
{
    return static_cast<float>(degrees * pi / 180);
}

ViewSettings ViewSettings::of(const DSurface& s, const Appearance& appearance)
{
    ViewSettings v;
    v.grid = s.nu;
    v.angleX = s.angleX;
    v.angleY = s.angleY;
    v.angleZ = s.angleZ;
    v.eye = s.eyeDistance;
    v.lightX = shownLight(s.lightX);
    v.lightY = shownLight(s.lightY);
    v.lightZ = shownLight(s.lightZ);
    v.ambient = s.ambient;
    v.rate = s.reflexionRate;
    v.power = s.reflexionPower;
    v.surfaceColor = {s.surfRed, s.surfGreen, s.surfBlue};
    v.background = {s.backRed, s.backGreen, s.backBlue};
    v.previewWire = s.previewWire != 0;
    v.previewGrid = s.previewNu;
    v.appearance = appearance;
    return v;
}

LightSettings ViewSettings::light() const
{
    return {lightField(lightX), lightField(lightY), lightField(lightZ), ambient, 255 - ambient, rate, power};
}

std::optional<std::string> ViewSettings::problem() const
{
    const auto out = [](const IntRange& range, long value) -> std::optional<std::string> {
        if (range.holds(value))
            return std::nullopt;
        return range.problem(formatInt(value));
    };
    for (const auto& [range, value] :
         {std::pair{gridRange, grid}, {eyeRange, eye}, {lightRange, lightX}, {lightRange, lightY},
          {lightRange, lightZ}, {ambientRange, ambient}, {rateRange, rate}, {powerRange, power},
          {colorRange, surfaceColor.red}, {colorRange, surfaceColor.green}, {colorRange, surfaceColor.blue},
          {colorRange, background.red}, {colorRange, background.green}, {colorRange, background.blue}})
        if (std::optional<std::string> problem = out(range, value))
            return problem;
    if (previewGrid && !(*previewGrid <= grid && (*previewGrid >= previewGridRange.low || *previewGrid == grid)))
        return std::string(previewGridRange.name) + " wants a whole number from " +
               formatInt(std::min<long>(previewGridRange.low, grid)) + " to the grid (" + formatInt(grid) +
               "), not '" + formatInt(*previewGrid) + "'";
    return std::nullopt;
}

void ViewSettings::applyTo(DSurface& s) const
{
    if (s.nu != grid || s.nv != grid)
        s.setPrecision(grid, grid);
    s.setPreviewGrid(previewCells());
    s.setPreviewStyle(previewWire ? 1 : 0);
    s.setViewAngles(angleX, angleY, angleZ);
    s.setEyeDistance(eye);
    s.setLight(light());
    s.setSurfaceColor(surfaceColor.red, surfaceColor.green, surfaceColor.blue);
    s.setBackgroundColor(background.red, background.green, background.blue);
}
