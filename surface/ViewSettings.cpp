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
