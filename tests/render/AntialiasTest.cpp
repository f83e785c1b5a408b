#include "Antialias.h"

#include <gtest/gtest.h>

namespace {

TEST(Antialias, EachBlockBecomesItsRoundedMeanAndAFlatPictureStaysFlat)
{
    DrawingSurface large(4, 2);
    const std::uint32_t colours[] = {0xFF000000, 0xFF0A0B0C, 0xFF010203, 0xFFFFFFFF};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            large.row(y)[x] = colours[y * 2 + x];
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            large.row(y)[x] = 0xFF3D2748;
    const DrawingSurface small = averageBlocks(large, 2, 2, 1);
    // red (0 + 10 + 1 + 255) / 4 = 66.5 -> 67, green 268 / 4 = 67, blue 270 / 4 = 67.5 -> 68
    EXPECT_EQ(small.pixel(0, 0), 0xFF434344u);
    EXPECT_EQ(small.pixel(1, 0), 0xFF3D2748u);
}

}  // namespace
