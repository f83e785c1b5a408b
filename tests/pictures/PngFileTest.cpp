#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "PngDecode.h"
#include "PngFile.h"
#include "SurfaceRenderer.h"
#include "ThreadCounts.h"
#include "Settings.h"

#include <gtest/gtest.h>

namespace {

// Every pixel of the width by height corner of picture, as RGB.
void expectPixels(const Decoded& d, const DrawingSurface& picture, int width, int height, const char* what)
{
    ASSERT_EQ(d.width, width) << what;
    ASSERT_EQ(d.height, height) << what;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = picture.pixel(x, y);
            const std::uint8_t* got = &d.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            ASSERT_EQ(got[0], (p >> 16) & 0xFF) << what << " at " << x << "," << y;
            ASSERT_EQ(got[1], (p >> 8) & 0xFF) << what << " at " << x << "," << y;
            ASSERT_EQ(got[2], p & 0xFF) << what << " at " << x << "," << y;
        }
}

DrawingSurface defaultPicture(int width, int height, int grid)
{
    DSurfaceParam surface(grid, grid);
    surface.setViewSize(width, height);
    centreSquare(surface, width, height);
    DrawingSurface picture(width, height);
    draw(surface, picture, width, height);
    return picture;
}

// A picture of exactly `colours` colours: pixel k in row order has colour k modulo colours.
DrawingSurface manyColours(int colours, int width, int height)
{
    DrawingSurface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int c = (y * width + x) % colours;
            picture.row(y)[x] = pixelOf(rgbColor(c & 0xFF, c >> 8, 7));
        }
    return picture;
}

TEST(PngFile, DecodesToThePicturesPixelsRgbOrIndexed)
{
    const struct {
        const char* what;
        DrawingSurface picture;
        int width, height;
        int colorType;  // 2 RGB, 3 indexed
    } cases[] = {
        {"the default surface", defaultPicture(801, 600, 256), 801, 600, 2},
        {"its left half", defaultPicture(801, 600, 256), 400, 600, 2},
        {"one colour", DrawingSurface(5, 3), 5, 3, 3},
        {"one pixel", DrawingSurface(1, 1), 1, 1, 3},
        {"256 colours", manyColours(256, 300, 4), 300, 4, 3},
        {"257 colours", manyColours(257, 300, 4), 300, 4, 2},
        {"many bands of one-pixel rows", manyColours(200, 1, 70000), 1, 70000, 3},
        {"one wide row", manyColours(300, 20000, 1), 20000, 1, 2},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> file = encodePng(c.picture, c.width, c.height);
        ASSERT_TRUE(file) << c.what;
        const Decoded d = decode(*file);
        EXPECT_EQ(d.colorType, c.colorType) << c.what;
        expectPixels(d, c.picture, c.width, c.height, c.what);
    }
}

TEST(PngFile, TheBytesAreTheSameAtEveryThreadCount)
{
    const DrawingSurface rgb = defaultPicture(1201, 900, 256);
    const DrawingSurface indexed = manyColours(100, 1000, 1000);
    expectSameAtEveryThreadCount([&] { return encodePng(rgb, 1201, 900).value() + encodePng(indexed, 1000, 1000).value(); });
}

TEST(PngFile, APictureOfNoPixelsOrBeyondTheSurfaceCannotBeEncoded)
{
    const DrawingSurface picture(4, 4);
    EXPECT_FALSE(encodePng(picture, 0, 0));
    EXPECT_FALSE(encodePng(DrawingSurface(0, 0), 0, 0));
    EXPECT_FALSE(encodePng(picture, 5, 4));
    EXPECT_FALSE(encodePng(picture, 4, -1));
}

}  // namespace
