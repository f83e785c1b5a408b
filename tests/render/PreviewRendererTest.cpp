#include "DrawingSurface.h"
#include "PreviewRenderer.h"
#include "RenderFixtures.h"
#include "ShadePalette.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// White runs met walking down a pixel column of the picture.
int whiteRunsDownColumn(const DrawingSurface& p, int x)
{
    int runs = 0;
    bool inRun = false;
    for (int y = 0; y < p.height(); ++y) {
        const bool white = p.pixel(x, y) == kWhite;
        runs += white && !inRun;
        inRun = white;
    }
    return runs;
}

// Grid 32, preview 8: lines through rows and columns 0, 4, ..., 28 and their segments to the
// next sampled point; nothing along row 32 or column 32 (the far v and u edges).
TEST(DrawPreview, WireDrawsEveryFourthGridLineWithoutTheFarEdges)
{
    CountingSurface s(32, 32);
    makeFlatGrid(s, 280);
    DrawingSurface picture(280, 280);
    drawPreview(s, picture, 280, 280);
    // u = -8 + j/2 lands at column (1.25 u + 14) * 10: j = 0 at 40, j = 32 at 240
    EXPECT_EQ(whiteRunsDownColumn(picture, 45), 8) << "rows 0, 4, ..., 28; row 32 has no line";
    EXPECT_EQ(picture.pixel(140, 39), pixelOf(paletteColor(61, 39, 72)))
        << "no line along the far v edge";
    EXPECT_EQ(picture.pixel(240, 140), pixelOf(paletteColor(61, 39, 72))) << "no line along the far u edge";
    EXPECT_EQ(picture.pixel(40, 140), kWhite) << "the line along column 0";
    EXPECT_EQ(s.fills, 1);
}

TEST(DrawPreview, WireStepsFollowTheIntegerRatio)
{
    CountingSurface s(30, 30);
    makeFlatGrid(s, 300);
    DrawingSurface picture(300, 300);
    drawPreview(s, picture, 300, 300);
    // steps of 3: P at rows 0, 3, ..., 27 (ten lines), S reaching row 30 without a line there
    const int column = static_cast<int>((1.25 * (-8 + 1 * 16.0 / 30) + 14) * 300 / 28);
    EXPECT_EQ(whiteRunsDownColumn(picture, column), 10);
}

TEST(DrawPreview, PreviewOfTheWholeGridLeavesOnlyTheFarEdgesOut)
{
    CountingSurface s(4, 4);
    makeFlatGrid(s, 280);
    s.previewNu = s.previewNv = 4;
    DrawingSurface picture(280, 280);
    drawPreview(s, picture, 280, 280);
    EXPECT_EQ(whiteRunsDownColumn(picture, 60), 4) << "rows 0 to 3 but not row 4";
}

TEST(DrawPreview, RestoresTheGridAndClearsTheMathMark)
{
    for (const int wire : {1, 0}) {
        CountingSurface s(32, 32);
        s.exprZ = std::make_unique<fonction>("sqrt(u-6)");
        s.setViewSize(100, 100);
        s.previewWire = wire;
        s.facesValid = 0;
        DrawingSurface picture(100, 100);
        drawPreview(s, picture, 100, 100);
        EXPECT_EQ(s.nu, 32);
        EXPECT_EQ(s.nv, 32);
        EXPECT_EQ(s.mathErrorSeen, 0);
        if (wire) {
            EXPECT_EQ(s.facesValid, 0) << "the wire style never rotates faces";
        } else {
            EXPECT_EQ(s.facesValid, 1);
            EXPECT_EQ(s.verticesValid, 1) << "the mesh now holds the 8 x 8 preview grid";
        }
    }
}

TEST(DrawPreview, FullPreviewOfTheWholeGridKeepsTheVertices)
{
    CountingSurface s(16, 16);
    s.setViewSize(64, 64);
    s.previewWire = 0;
    s.previewNu = s.previewNv = 16;
    s.fillVertices();
    DrawingSurface picture(64, 64);
    drawPreview(s, picture, 64, 64);
    EXPECT_EQ(s.fills, 1);
    drawPreview(s, picture, 64, 64);
    EXPECT_EQ(s.fills, 1);
}

}  // namespace
