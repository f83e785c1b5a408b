/*
 * Draws small surfaces and reads pixels back to check what a drawing covers, leaves out and keeps.
 * The first draw fills the vertices and rotates the faces; later ones reuse both until the angle
 * changes, which redoes only the rotation. Tests that read sortedFaces therefore do so after a
 * draw.
 */
#include "DrawingSurface.h"
#include "RenderFixtures.h"
#include "ShadePalette.h"
#include "SurfaceRenderer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

std::uint32_t backgroundPixel(const DSurface& s)
{
    return pixelOf(paletteColor(s.backRed, s.backGreen, s.backBlue));
}

TEST(Draw, BackgroundCoversTheWholeClientAreaAroundTheSquare)
{
    CountingSurface s(8, 8);
    // The square has side 100 and starts at column 100, which leaves columns 0 to 99 and 200 to
    // 299 to the background.
    s.setViewSize(300, 100);
    s.offsetX = 100;
    DrawingSurface target(300, 100);
    draw(s, target, 300, 100);
    for (const Point p : {Point{0, 0}, Point{299, 0}, Point{0, 99}, Point{299, 99}, Point{50, 50}, Point{250, 50}})
        EXPECT_EQ(target.pixel(p.x, p.y), backgroundPixel(s)) << p.x << "," << p.y;
    EXPECT_NE(target.pixel(150, 50), backgroundPixel(s)) << "the surface is drawn in the square";
}

TEST(Draw, BringsTheMeshUpToDateOnlyWhenAsked)
{
    CountingSurface s(16, 16);
    s.setViewSize(64, 64);
    DrawingSurface target(64, 64);
    draw(s, target, 64, 64);
    EXPECT_EQ(s.fills, 1);
    EXPECT_EQ(s.verticesValid, 1);
    EXPECT_EQ(s.facesValid, 1);
    // A mark in sortedFaces survives the second drawing: nothing was rotated again.
    s.sortedFaces[0].diffuseShade = 77;
    DrawingSurface again(64, 64);
    draw(s, again, 64, 64);
    EXPECT_EQ(s.fills, 1);
    EXPECT_EQ(s.sortedFaces[0].diffuseShade, 77);
    s.setAngles(0.3f, -1, -1);
    draw(s, again, 64, 64);
    EXPECT_EQ(s.fills, 1) << "a new view angle re-rotates without refilling";
    EXPECT_NE(s.sortedFaces[0].diffuseShade, 77);
}

TEST(Draw, DrawsTheSamePictureTwice)
{
    CountingSurface s(32, 32);
    s.setViewSize(120, 90);
    s.offsetX = 15;
    DrawingSurface first(120, 90), second(120, 90);
    draw(s, first, 120, 90);
    // This drawing works from the mesh the first one left, so a reused mesh is compared with a
    // fresh one.
    draw(s, second, 120, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(first.pixel(x, y), second.pixel(x, y));
}

TEST(Draw, AOneByOneGridIsOneQuadrilateral)
{
    CountingSurface s(1, 1);
    // With side 28 a unit is a pixel. The right edge at column 10 + 14 = 24 is itself left out, as
    // is the lower edge at row 28 - 4 - 1 = 23.
    makeFlatGrid(s, 28);
    DrawingSurface target(28, 28);
    draw(s, target, 28, 28);
    // u, v in [-8, 8] scale by 50/40 to [-10, 10]: columns 4 to 23, rows 3 to 22
    const std::uint32_t face = pixelOf(shadeColor(s, s.sortedFaces[0].diffuseShade, s.sortedFaces[0].specularShade));
    EXPECT_EQ(target.pixel(4, 4), face);
    EXPECT_EQ(target.pixel(23, 22), face);
    EXPECT_EQ(target.pixel(3, 10), backgroundPixel(s));
    EXPECT_EQ(target.pixel(24, 10), backgroundPixel(s));
    EXPECT_EQ(target.pixel(10, 2), backgroundPixel(s));
    EXPECT_EQ(target.pixel(10, 23), backgroundPixel(s));
}

TEST(Draw, FacesWithACornerThatIsNotANumberAreLeftOut)
{
    CountingSurface s(4, 4);
    makeFlatGrid(s, 40);
    s.exprZ = std::make_unique<fonction>("0/(u+8)");  // 0/0 at u = -8: the first column is no number
    DrawingSurface target(40, 40);
    draw(s, target, 40, 40);
    // The first faces run from u = -8 to -4, columns (-10 + 14) * 40 / 28 = 5.7 to 12.9, so column
    // 7 is inside them. From u = -4 on, z is plain 0 and the faces are drawn.
    EXPECT_EQ(target.pixel(7, 20), backgroundPixel(s)) << "inside the first column of faces";
    EXPECT_NE(target.pixel(20, 20), backgroundPixel(s));
}

}  // namespace
