#include "DrawingSurface.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>

namespace {

constexpr ColorRef kRed = rgbColor(255, 0, 0);
constexpr ColorRef kGreen = rgbColor(0, 255, 0);
constexpr ColorRef kWhite = rgbColor(255, 255, 255);

// The picture as rows of characters: '.' black, '#' white, 'R' red, 'G' green, '?' other.
std::string picture(const DrawingSurface& s)
{
    const std::map<std::uint32_t, char> names = {
        {pixelOf(rgbColor(0, 0, 0)), '.'}, {pixelOf(kWhite), '#'}, {pixelOf(kRed), 'R'}, {pixelOf(kGreen), 'G'}};
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const auto found = names.find(s.pixel(x, y));
            out += found == names.end() ? '?' : found->second;
        }
        out += '\n';
    }
    return out;
}

DrawingSurface filled(const std::vector<Point>& points, int w, int h)
{
    DrawingSurface s(w, h);
    s.selectPen(nullPen);
    s.polygon(points.data(), static_cast<int>(points.size()));
    return s;
}

TEST(DrawingSurface, ColoursAreDrawnAsTheirRgb)
{
    EXPECT_EQ(pixelOf(0x02402010u), 0xFF102040u);
    EXPECT_EQ(pixelOf(rgbColor(1, 2, 3)), 0xFF010203u);
}

TEST(DrawingSurface, RectangleWithTheNullPenLeavesOutRightAndBottom)
{
    DrawingSurface s(5, 4);
    s.selectPen(nullPen);
    s.rectangle(1, 1, 4, 3);
    EXPECT_EQ(picture(s), ".....\n.##..\n.....\n.....\n");
}

TEST(DrawingSurface, RectangleWithAPenOutlinesTheBoundaryPixels)
{
    DrawingSurface s(6, 5);
    s.selectPen({false, kRed});
    s.selectBrush(solidBrush(kGreen));
    s.rectangle(0, 0, 5, 4);
    EXPECT_EQ(picture(s), "RRRRR.\nRGGGR.\nRGGGR.\nRRRRR.\n......\n");
    // an outline outside the surface is clipped away
    DrawingSurface t(3, 2);
    t.selectPen(blackPen);
    t.rectangle(-1, -1, 4, 3);
    EXPECT_EQ(picture(t), "###\n###\n");
    // no boundary pixels, no outline: a rectangle of no height or no width draws nothing (the
    // drawing fuzzer found one that drew its top row)
    DrawingSurface u(4, 3);
    u.selectPen({false, kRed});
    u.rectangle(0, 1, 4, 1);
    u.rectangle(2, 0, 2, 3);
    EXPECT_EQ(picture(u), "....\n....\n....\n");
}

TEST(DrawingSurface, PolygonFillsPixelCentresInside)
{
    EXPECT_EQ(picture(filled({{1, 1}, {4, 1}, {4, 3}, {1, 3}}, 5, 4)), ".....\n.###.\n.###.\n.....\n");
}

// A centre on a left edge is inside, one on a right edge is not.
TEST(DrawingSurface, PolygonFollowsTheTopLeftRule)
{
    EXPECT_EQ(picture(filled({{0, 0}, {4, 4}, {0, 4}}, 4, 4)), "....\n#...\n##..\n###.\n");
    EXPECT_EQ(picture(filled({{0, 0}, {4, 0}, {4, 4}}, 4, 4)), "####\n.###\n..##\n...#\n");
}

TEST(DrawingSurface, PolygonUsesTheEvenOddRule)
{
    // a bow tie: the two triangles fill, the crossing does not double
    EXPECT_EQ(picture(filled({{0, 0}, {6, 4}, {6, 0}, {0, 4}}, 6, 4)), "#....#\n##..##\n##..##\n#....#\n");
    // a pentagram's centre is outside by the even-odd rule
    const DrawingSurface star = filled({{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}}, 20, 20);
    EXPECT_EQ(star.pixel(10, 10), pixelOf(rgbColor(0, 0, 0)));
    EXPECT_EQ(star.pixel(10, 3), pixelOf(kWhite));
}

TEST(DrawingSurface, DegeneratePolygonsPaintNothing)
{
    EXPECT_EQ(picture(filled({{1, 1}, {3, 1}, {2, 1}, {1, 1}}, 4, 3)), "....\n....\n....\n");
    EXPECT_EQ(picture(filled({{1, 0}, {1, 3}, {1, 2}}, 4, 3)), "....\n....\n....\n");
    EXPECT_EQ(picture(filled({{2, 2}, {2, 2}, {2, 2}, {2, 2}}, 4, 3)), "....\n....\n....\n");
}

// Cells of a jittered lattice share their edges: painted one by one they cover every pixel of
// their union exactly once.
TEST(DrawingSurface, AdjacentCellsLeaveNoGapAndNoOverlap)
{
    std::mt19937 random(5);
    constexpr int cells = 6, size = 48;
    Point lattice[cells + 1][cells + 1];
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            lattice[i][j] = {static_cast<int>(j * 7 + 2 + random() % 4), static_cast<int>(i * 7 + 2 + random() % 4)};
    std::vector<int> coverage(size * size, 0);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const DrawingSurface s = filled({lattice[i][j], lattice[i][j + 1], lattice[i + 1][j + 1], lattice[i + 1][j]},
                                            size, size);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    coverage[y * size + x] += s.pixel(x, y) == pixelOf(kWhite);
        }
    }
    std::vector<Point> outline;
    for (int j = 0; j < cells; ++j)
        outline.push_back(lattice[0][j]);
    for (int i = 0; i < cells; ++i)
        outline.push_back(lattice[i][cells]);
    for (int j = cells; j > 0; --j)
        outline.push_back(lattice[cells][j]);
    for (int i = cells; i > 0; --i)
        outline.push_back(lattice[i][0]);
    const DrawingSurface union_ = filled(outline, size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(coverage[y * size + x], union_.pixel(x, y) == pixelOf(kWhite) ? 1 : 0) << x << "," << y;
}

// Corners far outside (projected infinities saturate at the int range) neither crash nor hang,
// and what is inside is still painted.
TEST(DrawingSurface, HugeCoordinatesAreClippedExactly)
{
    const DrawingSurface all = filled({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}, 4, 3);
    EXPECT_EQ(picture(all), "####\n####\n####\n");
    // the half-plane left of the line from (INT_MIN, INT_MIN) to (INT_MAX, INT_MAX), nearly x < y
    const DrawingSurface half = filled({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}, 4, 4);
    EXPECT_EQ(picture(half), "....\n#...\n##..\n###.\n");
    const DrawingSurface away = filled({{INT_MAX, 0}, {INT_MAX - 5, 9}, {INT_MAX, 9}}, 4, 4);
    EXPECT_EQ(picture(away), "....\n....\n....\n....\n");
}

// The fill rule itself: a pixel is filled when an odd number of edges cross its row of
// centres at or left of its centre (exactly, in 128 bits).
bool insideByRule(const std::vector<Point>& points, int x, int y)
{
    int crossings = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point t = points[i], d = points[(i + 1) % points.size()];
        if (t.y == d.y)
            continue;
        if (t.y > d.y)
            std::swap(t, d);
        if (y < t.y || y >= d.y)
            continue;
        // x* <= x + 1/2  <=>  2 xt dy + (2 y + 1 - 2 yt) dx <= (2 x + 1) dy
        const __int128 dy = static_cast<__int128>(d.y) - t.y, dx = static_cast<__int128>(d.x) - t.x;
        if (2 * static_cast<__int128>(t.x) * dy + (2 * static_cast<__int128>(y) + 1 - 2 * static_cast<__int128>(t.y)) * dx <=
            (2 * static_cast<__int128>(x) + 1) * dy)
            ++crossings;
    }
    return crossings % 2 == 1;
}

std::string describePoints(const std::vector<Point>& points)
{
    std::string text;
    for (const Point& p : points) {
        text += '(';
        text += std::to_string(p.x);
        text += ',';
        text += std::to_string(p.y);
        text += ')';
    }
    return text;
}

TEST(DrawingSurface, PolygonFollowsTheCentreRuleForAnyCoordinates)
{
    std::mt19937 random(9);
    const auto coordinate = [&](int near) {
        switch (random() % 8) {
        case 0: return INT_MIN + static_cast<int>(random() % 3);
        case 1: return INT_MAX - static_cast<int>(random() % 3);
        case 2: return static_cast<int>(random() % 20000) - 10000;
        default: return static_cast<int>(random() % (near + 8)) - 4;
        }
    };
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<Point> points(3 + random() % 4);
        for (Point& p : points)
            p = {coordinate(20), coordinate(16)};
        const DrawingSurface s = filled(points, 20, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(s.pixel(x, y) == pixelOf(kWhite), insideByRule(points, x, y)) << "trial " << trial << " pixel " << x << "," << y << " " << ::testing::PrintToString(describePoints(points));
    }
}

std::string line(Point from, Point to, int w, int h)
{
    DrawingSurface s(w, h);
    s.selectPen(whitePen);
    s.moveTo(from.x, from.y);
    s.lineTo(to.x, to.y);
    return picture(s);
}

TEST(DrawingSurface, LinesLeaveOutTheirEndPoint)
{
    EXPECT_EQ(line({0, 0}, {4, 0}, 5, 1), "####.\n");
    EXPECT_EQ(line({4, 0}, {0, 0}, 5, 1), ".####\n");
    EXPECT_EQ(line({0, 0}, {3, 3}, 4, 4), "#...\n.#..\n..#.\n....\n");
    EXPECT_EQ(line({1, 1}, {1, 1}, 3, 3), "...\n...\n...\n");
}

// Minor offsets round to nearest with halves away from the start point, so a line and its
// reverse need not cover the same pixels.
TEST(DrawingSurface, LinesRoundHalvesAwayFromTheStart)
{
    EXPECT_EQ(line({0, 0}, {4, 2}, 5, 3), "#....\n.##..\n...#.\n");
    EXPECT_EQ(line({4, 2}, {0, 0}, 5, 3), ".#...\n..##.\n....#\n");
    EXPECT_EQ(line({0, 0}, {2, 4}, 3, 5), "#..\n.#.\n.#.\n..#\n...\n");
}

TEST(DrawingSurface, LinesFarOutsideAreClipped)
{
    EXPECT_EQ(line({-1000000000, 1}, {1000000000, 1}, 4, 3), "....\n####\n....\n");
    EXPECT_EQ(line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 3, 3), "#..\n.#.\n..#\n");
    EXPECT_EQ(line({INT_MAX, 0}, {INT_MAX, 3}, 3, 3), "...\n...\n...\n");
}

TEST(DrawingSurface, CopiesAreClippedToBothSurfaces)
{
    DrawingSurface source(3, 3);
    source.selectPen(nullPen);
    source.rectangle(0, 0, 4, 4);
    DrawingSurface target(4, 4);
    target.copyFrom(source, 2, -1, 10, 10, 0, 0);
    EXPECT_EQ(picture(target), "..##\n..##\n....\n....\n");
    DrawingSurface other(4, 4);
    other.copyFrom(source, 0, 0, 4, 4, 2, 1);
    EXPECT_EQ(picture(other), "#...\n#...\n....\n....\n");
}

}  // namespace
