/*
 * Checks how a point becomes a pixel: the perspective scale, the 28-unit window stretched over the
 * view, the offset added in pixels, and the results where division or conversion to int breaks
 * down.
 */
#include "DSurfaceParam.h"
#include "Projection.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct ProjectionFixture : ::testing::Test {
    DSurfaceParam s{2, 2};
    void SetUp() override { s.setViewSize(400, 400); }

    Point project(DVertex v)
    {
        Point p{-12345, -12345};
        EXPECT_TRUE(projectPoint(s, v, &p));
        return p;
    }
};

TEST_F(ProjectionFixture, MapsTheWindowOntoTheSquare)
{
    // The scale 50 / 40 takes (8, 4) to (10, 5). The column is 24 * 400 / 28 = 342.9, cut to 342,
    // and the row 400 - 19 * 400 / 28 - 1 = 127.6, cut to 127.
    const Point a = project({8, 4, 0});
    EXPECT_EQ(a.x, 342);
    EXPECT_EQ(a.y, 127);
    const Point o = project({0, 0, 0});
    EXPECT_EQ(o.x, 200);
    EXPECT_EQ(o.y, 199);
    s.offsetX = 50;
    s.offsetY = 7;
    const Point shifted = project({0, 0, 0});
    EXPECT_EQ(shifted.x, 250);
    EXPECT_EQ(shifted.y, 206);
}

TEST_F(ProjectionFixture, PointsAtOrBehindTheViewerAreScaledWithoutDivision)
{
    // d = Z + 40 <= 1: px = X * 50, so (0.1, 0, -39.5) lands at x = (5 + 14) * 400 / 28
    const Point behind = project({0.1f, 0, -39.5f});
    EXPECT_EQ(behind.x, static_cast<int>((0.1f * 50.0f + 14.0f) * 400.0f / 28.0f));
    // Dividing by d = -60 would turn x negative and put the point left of the centre.
    const Point farBehind = project({0.1f, 0, -100});
    EXPECT_EQ(farBehind.x, behind.x) << "no flip to the other side";
}

TEST_F(ProjectionFixture, InfinitiesSaturateAndNotANumberIsNotDrawn)
{
    // Rows count downwards, so y at minus infinity also ends at the largest int.
    const Point huge = project({HUGE_VALF, -HUGE_VALF, 0});
    EXPECT_EQ(huge.x, INT_MAX);
    EXPECT_EQ(huge.y, INT_MAX);
    s.offsetX = 100;
    EXPECT_EQ(project({HUGE_VALF, 0, 0}).x, INT_MAX) << "the offset does not wrap around";
    Point p;
    EXPECT_FALSE(projectPoint(s, {std::nanf(""), 0, 0}, &p));
    EXPECT_FALSE(projectPoint(s, {HUGE_VALF, 0, HUGE_VALF}, &p)) << "inf * (50 / inf) is no number";
}

}  // namespace
