#include "Overlays.h"

#include "ColorMaps.h"
#include "DSurface.h"
#include "FaceColoring.h"
#include "MeshRenderer.h"
#include "NumberText.h"
#include "TextDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int margin = 8, barWidth = 12;

// The map's values, as the picture's colours span them.
std::pair<double, double> mapRange(const DSurface& surface, const Appearance& appearance)
{
    if (const TriangleMesh* mesh = surface.triangleMesh())
        return meshColorRange(*mesh, appearance);
    Appearance front = appearance;
    front.backColor.reset();  // the range does not depend on the sides
    return FaceColoring(surface, front).range();
}

// A value in at most four significant digits, as a reader takes it in.
std::string shortNumber(double value)
{
    const double magnitude = value == 0.0 ? 0.0 : std::floor(std::log10(std::fabs(value)));
    const int decimals = static_cast<int>(std::clamp(3.0 - magnitude, 0.0, 6.0));
    std::string text = formatFixed(value, decimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

}  // namespace

void drawOverlays(const DSurface& surface, const Appearance& appearance, DrawingSurface& picture, int width,
                  int height, bool withAlpha)
{
    const int luma = (299 * surface.backRed + 587 * surface.backGreen + 114 * surface.backBlue) / 1000;
    const std::uint32_t ink = luma > 128 ? 0x000000u : 0xFFFFFFu;
    if (!appearance.title.empty())
        drawText(picture, titleFace, appearance.title, (width - textWidth(titleFace, appearance.title)) / 2, margin / 2,
                 ink, withAlpha);
    if (!appearance.colorBar || appearance.colorBy == ColorBy::surface)
        return;
    const auto [low, high] = mapRange(surface, appearance);
    const std::string top = shortNumber(high), bottom = shortNumber(low);
    const int labels = std::max(textWidth(labelFace, top), textWidth(labelFace, bottom));
    const int barHeight = std::max(2, static_cast<int>(std::lround(0.6 * height)));
    const int x0 = width - margin - labels - 4 - barWidth, y0 = (height - barHeight) / 2;
    const auto& table = colorMapTable(appearance.colorMap);
    for (int r = 0; r < barHeight; ++r) {
        const int y = y0 + r;
        if (y < 0 || y >= height)
            continue;
        const Rgb8 c = table[static_cast<std::size_t>((255 * (barHeight - 1 - r) + (barHeight - 1) / 2) / (barHeight - 1))];
        const std::uint32_t rgb =
            static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 | c.blue;
        for (int x = std::max(0, x0); x < std::min(width, x0 + barWidth); ++x) {
            std::uint32_t& pixel = picture.row(y)[x];
            pixel = (withAlpha ? 0xFF000000u : pixel & 0xFF000000u) | rgb;
        }
    }
    const int textX = x0 + barWidth + 4;
    drawText(picture, labelFace, top, textX, y0 - labelFace.ascent / 2, ink, withAlpha);
    drawText(picture, labelFace, bottom, textX, y0 + barHeight - labelFace.ascent / 2 - 1, ink, withAlpha);
}
