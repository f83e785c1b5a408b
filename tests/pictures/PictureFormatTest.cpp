#include "PictureFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFormat, TheNameAsksForTheFormat)
{
    EXPECT_EQ(pictureFormatOf("a.bmp"), PictureFormat::bitmap);
    EXPECT_EQ(pictureFormatOf("dir.png/A.BMP"), PictureFormat::bitmap);
    EXPECT_EQ(pictureFormatOf("b.Png"), PictureFormat::png);
    EXPECT_EQ(pictureFormatOf("c.jpg"), std::nullopt);
    EXPECT_EQ(pictureFormatOf("png"), std::nullopt);
}

}  // namespace
