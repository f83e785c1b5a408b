/*
 * Encodes small pictures as 8-bit bitmaps and checks the bytes at fixed offsets. Each test builds
 * its palette from a default-sized DSurfaceParam and passes it with the picture to encodeBitmap.
 * The tests take the file in order: headers and sizes, then the colour table, then pixel rows,
 * whose indices are compared with nearestEntry.
 */
#include "BitmapFile.h"
#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "ShadePalette.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t read32(const std::string& b, std::size_t at)
{
    // Lowest byte first: 0x36, 0x04, 0, 0 reads as 54 + 4 * 256 = 1078. The casts to uint8_t stop
    // a signed char from spreading its sign bit, and the top byte is widened first so that
    // shifting it by 24 cannot overflow an int.
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

std::uint32_t read16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

TEST(BitmapFile, HeadersAndSizesForEvenAndOddWidths)
{
    DSurfaceParam s(2, 2);
    const ShadePalette palette = buildPalette(s);
    const struct {
        int width, height;
        // Bytes per row, the width rounded up to a multiple of 4: 401 becomes 404.
        std::uint32_t stride;
    } cases[] = {{400, 300, 400}, {401, 300, 404}, {1, 1, 4}, {3, 2, 4}};
    for (const auto& c : cases) {
        const DrawingSurface picture(c.width, c.height);
        const std::string b = encodeBitmap(picture, c.width, c.height, palette);
        // Pixels start at 1078 = 54 bytes of headers + 256 table entries of 4 bytes.
        ASSERT_EQ(b.size(), 1078 + c.stride * c.height);
        EXPECT_EQ(b.substr(0, 2), "BM");
        EXPECT_EQ(read32(b, 2), b.size());
        EXPECT_EQ(read32(b, 6), 0u);
        EXPECT_EQ(read32(b, 10), 1078u);
        EXPECT_EQ(read32(b, 14), 40u);
        EXPECT_EQ(read32(b, 18), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(read32(b, 22), static_cast<std::uint32_t>(c.height));
        EXPECT_EQ(read16(b, 26), 1u);
        EXPECT_EQ(read16(b, 28), 8u);
        EXPECT_EQ(read32(b, 30), 0u);
        EXPECT_EQ(read32(b, 34), c.stride * c.height);
        EXPECT_EQ(read32(b, 38), 0u);
        EXPECT_EQ(read32(b, 42), 0u);
        EXPECT_EQ(read32(b, 46), 256u);
        EXPECT_EQ(read32(b, 50), 0u);
    }
}

TEST(BitmapFile, ColourTableHoldsThePaletteThenZeros)
{
    DSurfaceParam s(2, 2);
    const ShadePalette palette = buildPalette(s);
    const std::string b = encodeBitmap(DrawingSurface(4, 1), 4, 1, palette);
    for (int i = 0; i < 256; ++i) {
        const std::size_t at = 54 + 4 * i;
        // Entries from paletteSize on are expected to be zero, without reading past the palette.
        const PaletteEntry e = i < paletteSize ? palette[i] : PaletteEntry{0, 0, 0, 0};
        EXPECT_EQ(static_cast<std::uint8_t>(b[at]), e.blue) << i;
        EXPECT_EQ(static_cast<std::uint8_t>(b[at + 1]), e.green) << i;
        EXPECT_EQ(static_cast<std::uint8_t>(b[at + 2]), e.red) << i;
        EXPECT_EQ(b[at + 3], '\0');
    }
}

// Rows bottom first, padded; each pixel the nearest entry, the lowest on a tie.
TEST(BitmapFile, PixelsAreNearestEntriesBottomRowFirst)
{
    DSurfaceParam s(2, 2);
    const ShadePalette palette = buildPalette(s);
    DrawingSurface picture(3, 2);
    picture.selectPen(nullPen);
    picture.selectBrush(solidBrush(rgbColor(61, 39, 72)));  // the background, entry 128
    // Without a pen the right column and bottom row are left out, so this fills only x 0 to 1 of
    // row 0; pixel (2, 0) stays black for the check below.
    picture.rectangle(0, 0, 3, 2);
    picture.selectBrush(solidBrush(rgbColor(255, 255, 255)));  // white: entries 191 and 192, lowest wins
    picture.rectangle(0, 1, 4, 3);
    const std::string b = encodeBitmap(picture, 3, 2, palette);
    // Three pixels plus one padding byte make a row of 4.
    const auto pixelAt = [&](int row, int x) { return static_cast<std::uint8_t>(b[1078 + row * 4 + x]); };
    // file row 0 is the picture's bottom row (white), file row 1 its top row
    EXPECT_EQ(pixelAt(0, 0), nearestEntry(palette, 0xFFFFFFFF));
    EXPECT_EQ(nearestEntry(palette, 0xFFFFFFFF), 176) << "the first entry that is white";
    EXPECT_EQ(pixelAt(1, 0), 128);
    EXPECT_EQ(pixelAt(1, 2), 0) << "black";
    EXPECT_EQ(b[1078 + 3], '\0') << "padding";
    EXPECT_EQ(nearestEntry(palette, pixelOf(rgbColor(64, 210, 127))), 127);
}

}  // namespace
