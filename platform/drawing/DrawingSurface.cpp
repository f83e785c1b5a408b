#include "DrawingSurface.h"

#include "Parallel.h"

#include <algorithm>

DrawingSurface::DrawingSurface(int width, int height)
    : w(std::max(width, 0)), h(std::max(height, 0)), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
{
    const std::uint32_t black = pixelOf(rgbColor(0, 0, 0));
    parallelRanges(0, static_cast<std::int64_t>(pixels.size()), 1 << 18, [&](std::int64_t first, std::int64_t end) {
        std::fill(pixels.begin() + first, pixels.begin() + end, black);
    });
}

void DrawingSurface::fillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                             ColorRef color)
{
    const std::uint32_t value = pixelOf(color);
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t endRow = std::min<std::int64_t>(bottom, h);
    for (std::int64_t y = firstRow; y < endRow; ++y)
        fillSpan(static_cast<int>(y), left, right, value);
}

void DrawingSurface::rectangle(int left, int top, int right, int bottom)
{
    std::int64_t l = std::min(left, right), r = std::max(left, right);
    std::int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    if (pen.null) {
        if (!brush.null)
            fillBox(l, t, r - 1, b - 1, brush.color);
        return;
    }
    if (l == r || t == b)
        return;  // no boundary pixels: [l, r) x [t, b) is empty
    if (!brush.null)
        fillBox(l + 1, t + 1, r - 1, b - 1, brush.color);
    fillBox(l, t, r, t + 1, pen.color);
    fillBox(l, b - 1, r, b, pen.color);
    fillBox(l, t, l + 1, b, pen.color);
    fillBox(r - 1, t, r, b, pen.color);
}

void DrawingSurface::copyFrom(const DrawingSurface& source, int x, int y, int width, int height, int sourceX,
                              int sourceY)
{
    // Clip the rectangle to both surfaces, moving both corners alike.
    std::int64_t dx = x, dy = y, sx = sourceX, sy = sourceY, cw = width, ch = height;
    const auto clipStart = [](std::int64_t& d, std::int64_t& s, std::int64_t& size) {
        const std::int64_t shift = std::max<std::int64_t>({0, -d, -s});
        d += shift;
        s += shift;
        size -= shift;
    };
    clipStart(dx, sx, cw);
    clipStart(dy, sy, ch);
    cw = std::min({cw, w - dx, source.w - sx});
    ch = std::min({ch, h - dy, source.h - sy});
    if (cw <= 0 || ch <= 0)
        return;
    for (std::int64_t i = 0; i < ch; ++i)
        std::copy_n(source.row(static_cast<int>(sy + i)) + sx, cw, row(static_cast<int>(dy + i)) + dx);
}

void DrawingSurface::moveTo(int x, int y)
{
    position = {x, y};
}
