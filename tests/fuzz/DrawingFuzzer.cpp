// The drawing surface's primitives with any coordinates, the extreme ones included (the int
// range's ends, as saturated projections give them), each checked pixel for pixel against a
// plain model of its rule computed exactly in 128 bits: polygons by the even-odd rule at pixel
// centres (a centre on an edge counts for left edges only), lines by the rounded minor offset
// of each step of the major axis, rectangles with and without a pen, copies clipped to both.
#include "DrawingSurface.h"
#include "FuzzBytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Wide = __int128;

class Reader : public FuzzBytes {
public:
    using FuzzBytes::FuzzBytes;


    // Mostly small coordinates near the picture, now and then anywhere in the int range.
    int coordinate()
    {
        const std::uint8_t kind = take<std::uint8_t>();
        switch (kind % 8) {
        case 0: return take<std::int32_t>();
        case 1: return (kind & 8) ? 2147483647 : -2147483647 - 1;
        case 2: return take<std::int16_t>();
        default: return take<std::int8_t>() % 48;
        }
    }
};

constexpr std::uint32_t kInk = 0xFFFFFFFF;  // pixelOf(white)
constexpr std::uint32_t kPaper = 0xFF000000;

struct Model {
    int w, h;
    std::vector<std::uint32_t> pixels;
    Model(int width, int height) : w(width), h(height), pixels(static_cast<std::size_t>(w) * h, kPaper) {}
    void set(Wide x, Wide y)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            pixels[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = kInk;
    }
};

bool same(const DrawingSurface& s, const Model& m)
{
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (s.pixel(x, y) != m.pixels[static_cast<std::size_t>(y) * m.w + x])
                return false;
    return true;
}

// Pixel (x, y) is filled when an odd number of edges cross its row's centre line at or left of
// the pixel's centre: 2 xt dy + (2 (y - yt) + 1) dx <= (2 x + 1) dy for an edge from its top
// (xt, yt) down by (dx, dy), dy > 0.
void modelPolygon(Model& m, const std::vector<Point>& p)
{
    const std::size_t n = p.size();
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            int crossings = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const Point& a = p[i];
                const Point& b = p[(i + 1) % n];
                if (a.y == b.y)
                    continue;
                const Point& t = a.y < b.y ? a : b;
                const Point& d = a.y < b.y ? b : a;
                if (y < t.y || y >= d.y)
                    continue;
                const Wide dx = Wide(d.x) - t.x, dy = Wide(d.y) - t.y;
                if (2 * Wide(t.x) * dy + (2 * (Wide(y) - t.y) + 1) * dx <= (2 * Wide(x) + 1) * dy)
                    ++crossings;
            }
            if (crossings % 2 == 1)
                m.set(x, y);
        }
}

// Step i of the major axis lands at minor offset floor((2 i minor + major) / (2 major)).
void modelLine(Model& m, Point from, Point to)
{
    const Wide dx = Wide(to.x) - from.x, dy = Wide(to.y) - from.y;
    const Wide ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    const bool xMajor = ax >= ay;
    const Wide major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1, minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // Only the steps that can land on the picture: the major coordinate within it.
    const Wide start = xMajor ? from.x : from.y, extent = xMajor ? m.w : m.h;
    for (Wide c = 0; c < extent; ++c) {
        const Wide i = (c - start) * majorSign;
        if (i < 0 || i >= major)
            continue;
        const Wide offset = (2 * i * minor + major) / (2 * major);
        const Wide other = (xMajor ? from.y : from.x) + offset * minorSign;
        if (xMajor)
            m.set(c, other);
        else
            m.set(other, c);
    }
}

void modelBox(Model& m, Wide l, Wide t, Wide r, Wide b)
{
    for (Wide y = t < 0 ? 0 : t; y < b && y < m.h; ++y)
        for (Wide x = l < 0 ? 0 : l; x < r && x < m.w; ++x)
            m.set(x, y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const int width = 1 + in.take<std::uint8_t>() % 24, height = 1 + in.take<std::uint8_t>() % 24;
    while (!in.done()) {
        DrawingSurface s(width, height);
        Model m(width, height);
        s.selectBrush(solidBrush(rgbColor(255, 255, 255)));
        switch (in.take<std::uint8_t>() % 4) {
        case 0: {  // a filled polygon, no outline
            std::vector<Point> points(2 + in.take<std::uint8_t>() % 10);
            for (Point& p : points)
                p = {in.coordinate(), in.coordinate()};
            s.selectPen(nullPen);
            s.polygon(points.data(), static_cast<int>(points.size()));
            modelPolygon(m, points);
            break;
        }
        case 1: {  // a line, the end not drawn
            const Point from{in.coordinate(), in.coordinate()}, to{in.coordinate(), in.coordinate()};
            s.selectPen(whitePen);
            s.moveTo(from.x, from.y);
            s.lineTo(to.x, to.y);
            modelLine(m, from, to);
            break;
        }
        case 2: {  // a rectangle, with or without the pen
            const int l = in.coordinate(), t = in.coordinate(), r = in.coordinate(), b = in.coordinate();
            const bool pen = in.take<std::uint8_t>() % 2 == 0;
            s.selectPen(pen ? whitePen : nullPen);
            s.rectangle(l, t, r, b);
            const Wide x0 = std::min(l, r), x1 = std::max(l, r), y0 = std::min(t, b), y1 = std::max(t, b);
            modelBox(m, x0, y0, pen ? x1 : x1 - 1, pen ? y1 : y1 - 1);
            break;
        }
        default: {  // a copy of a white picture, clipped to both
            const int sw = in.take<std::uint8_t>() % 30, sh = in.take<std::uint8_t>() % 30;
            DrawingSurface source(sw, sh);
            source.selectPen(nullPen);
            source.rectangle(0, 0, sw + 1, sh + 1);
            const int x = in.coordinate(), y = in.coordinate(), cw = in.coordinate(), ch = in.coordinate();
            const int sx = in.coordinate(), sy = in.coordinate();
            s.copyFrom(source, x, y, cw, ch, sx, sy);
            for (int dy = 0; dy < height; ++dy)
                for (int dx = 0; dx < width; ++dx) {
                    const Wide i = Wide(dx) - x, j = Wide(dy) - y;
                    if (i >= 0 && i < cw && j >= 0 && j < ch && Wide(sx) + i >= 0 && Wide(sx) + i < sw &&
                        Wide(sy) + j >= 0 && Wide(sy) + j < sh)
                        m.set(dx, dy);
                }
            break;
        }
        }
        if (!same(s, m))
            std::abort();
    }
    return 0;
}
