// Exact hidden surfaces against what they must show: the painter's picture where nothing hides
// anything, the nearer of two crossing planes on each side of their crossing (where the
// painter's order shows one plane on both), the later of two faces that tie exactly.
#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "SurfaceRenderer.h"
#include "ThreadCounts.h"
#include "Settings.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kSide = 200;

// A surface of points the test gives, row by row: (nu + 1) by (nv + 1).
class GivenPoints : public DSurfaceParam {
public:
    GivenPoints(int cellsU, int cellsV, std::vector<DVertex> grid)
        : DSurfaceParam(cellsU, cellsV), points(std::move(grid))
    {
        EXPECT_EQ(points.size(), static_cast<std::size_t>(cellsU + 1) * (cellsV + 1));
        points.resize(static_cast<std::size_t>(cellsU + 1) * (cellsV + 1));
        setAngles(0, 0, 0);
    }
    int fillVertices() override
    {
        std::copy(points.begin(), points.end(), vertices.get());
        filledNu = nu;
        filledNv = nv;
        verticesValid = 1;
        return 1;
    }

private:
    std::vector<DVertex> points;
};

std::vector<std::uint32_t> picture(DSurface& s, HiddenSurfaces hidden, int width = kSide, int height = kSide)
{
    s.setViewSize(width, height);
    centreSquare(s, width, height);
    DrawingSurface target(width, height);
    draw(s, target, width, height, plainAppearance(hidden));
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        pixels.insert(pixels.end(), target.row(y), target.row(y) + width);
    return pixels;
}

constexpr int kRows = 6;

// Rows of two corners (x = -8 and x = 8) at y from -8 to 8, z = slope * x.
std::vector<DVertex> planeRows(float slope)
{
    std::vector<DVertex> points;
    for (int i = 0; i <= kRows; ++i) {
        const float y = -8.0f + 16.0f * i / kRows;
        for (const float x : {-8.0f, 8.0f})
            points.push_back({x, y, slope * x});
    }
    return points;
}

GivenPoints plane(float slope)
{
    return GivenPoints(1, kRows, planeRows(slope));
}

// Two planes crossing along x = 0, each face spanning the whole width, so that every face of
// both has the mean depth 0: the painter's order cannot tell them apart. Between them two rows
// that each repeat one corner, so that the faces joining the planes have no area.
GivenPoints crossingPlanes()
{
    std::vector<DVertex> points = planeRows(0.5f);
    const std::vector<DVertex> other = planeRows(-0.5f);
    const DVertex end = points[points.size() - 2], start = other[0];
    points.insert(points.end(), {end, end, start, start});
    points.insert(points.end(), other.begin(), other.end());
    return GivenPoints(1, 2 * kRows + 3, points);
}

TEST(ExactFaces, WhereNothingIsHiddenTheExactPictureIsThePaintersOne)
{
    for (const float tilt : {0.0f, 0.3f}) {
        DSurfaceParam patch(24, 24);
        patch.setDefinition(std::make_unique<fonction>("u"), std::make_unique<fonction>("v"),
                            std::make_unique<fonction>("0.02*(u*u+v*v)"), -8, 8, -8, 8);
        patch.setAngles(tilt, 0.0f, 0.0f);
        const std::vector<std::uint32_t> painter = picture(patch, HiddenSurfaces::painter);
        EXPECT_EQ(picture(patch, HiddenSurfaces::exact), painter) << "tilt " << tilt;
    }
}

TEST(ExactFaces, CrossingPlanesShowTheNearerOneOnEachSide)
{
    GivenPoints both = crossingPlanes(), left = plane(0.5f), right = plane(-0.5f);
    const std::vector<std::uint32_t> exact = picture(both, HiddenSurfaces::exact);
    const std::vector<std::uint32_t> painter = picture(both, HiddenSurfaces::painter);
    // x < 0: the first plane (z = x / 2) is nearer; x > 0 the second. The crossing is the
    // middle column (x = 0 projects there whatever the depth).
    const std::vector<std::uint32_t> first = picture(left, HiddenSurfaces::painter);
    const std::vector<std::uint32_t> second = picture(right, HiddenSurfaces::painter);
    ASSERT_NE(first[kSide / 2 * kSide + kSide / 4], second[kSide / 2 * kSide + kSide / 4]) << "planes of one colour";
    int checked = 0, painterWrongLeft = 0, painterWrongRight = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (std::abs(x - kSide / 2) <= 3)
                continue;
            const std::size_t at = static_cast<std::size_t>(y) * kSide + x;
            const std::uint32_t nearer = x < kSide / 2 ? first[at] : second[at];
            EXPECT_EQ(exact[at], nearer) << x << ", " << y;
            ++checked;
            if (painter[at] != nearer)
                ++(x < kSide / 2 ? painterWrongLeft : painterWrongRight);
        }
    }
    EXPECT_GT(checked, kSide * kSide / 2);
    EXPECT_TRUE((painterWrongLeft > 0) != (painterWrongRight > 0))
        << "the painter's picture is wrong on exactly one side: " << painterWrongLeft << ", " << painterWrongRight;
}

TEST(ExactFaces, FacesThatTieExactlyShowTheLaterOneAsThePaintersPictureDoes)
{
    // One square twice in the plane z = 0 (every w the same), its corners listed from opposite
    // ends, so that the two faces differ in their highlight; the face between them has no area.
    const DVertex a{-5, -5, 0}, b{5, -5, 0}, c{5, 5, 0}, d{-5, 5, 0};
    GivenPoints twice(1, 3, {a, b, d, c, c, d, b, a});
    GivenPoints firstOnly(1, 1, {a, b, d, c});
    GivenPoints secondOnly(1, 1, {c, d, b, a});
    const std::size_t centre = kSide / 2 * kSide + kSide / 2;
    ASSERT_NE(picture(firstOnly, HiddenSurfaces::painter)[centre], picture(secondOnly, HiddenSurfaces::painter)[centre]);
    EXPECT_EQ(picture(twice, HiddenSurfaces::exact), picture(twice, HiddenSurfaces::painter));
}

TEST(ExactFaces, TheSamePixelsAtEveryThreadCount)
{
    DSurfaceParam s(40, 40);
    s.setDefinition(std::make_unique<fonction>("u*sin(v)"), std::make_unique<fonction>("u*cos(v)"),
                    std::make_unique<fonction>("4*sin(u)"), 0, 12, -3, 3);
    s.setAngles(1.0f, 0.5f, 0.2f);
    expectSameAtEveryThreadCount([&] {
        s.setIntervals(s.uMin, s.uMax, s.vMin, s.vMax);
        return picture(s, HiddenSurfaces::exact, 301, 203);
    });
}

}  // namespace
