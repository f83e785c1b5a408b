/*
 * Checks that a file name selects the picture format and that writing puts the encoder's bytes on
 * disk unchanged. The expected bytes come from calling each encoder directly on the same picture,
 * so the encoding itself is not judged here.
 */
#include "BitmapFile.h"
#include "DrawingSurface.h"
#include "PictureFile.h"
#include "PngFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFile, TheNameAsksForTheFormat)
{
    EXPECT_EQ(pictureFormatOf("a.bmp"), PictureFormat::bitmap);
    // Only the last extension counts, in either case: the folder's .png is passed over and .BMP
    // gives bitmap.
    EXPECT_EQ(pictureFormatOf("dir.png/A.BMP"), PictureFormat::bitmap);
    EXPECT_EQ(pictureFormatOf("b.Png"), PictureFormat::png);
    EXPECT_EQ(pictureFormatOf("c.jpg"), std::nullopt);
    // Without a dot there is no extension, even if the name spells one.
    EXPECT_EQ(pictureFormatOf("png"), std::nullopt);
}

// What the encoders make goes to disk; a picture the encoder refuses is a failure to write,
// and the old file stays as it was.
TEST(PictureFile, WritesWhatTheEncodersMakeAndReportsAnEncoderFailure)
{
    TempDir dir;
    const ShadePalette palette = buildPalette(64, 210, 127, 61, 39, 72);
    const DrawingSurface picture(7, 5);
    ASSERT_TRUE(writePicture(dir.path("a.png"), PictureFormat::png, picture, 7, 5, palette).ok());
    EXPECT_EQ(TempDir::read(dir.path("a.png")), encodePng(picture, 7, 5).value());
    ASSERT_TRUE(writePicture(dir.path("a.bmp"), PictureFormat::bitmap, picture, 7, 5, palette).ok());
    EXPECT_EQ(TempDir::read(dir.path("a.bmp")), encodeBitmap(picture, 7, 5, palette));

    const std::string old = dir.write("old.png", "an older picture");
    // The size of 0 by 0 is what makes the PNG encoder refuse.
    const FileOutcome failed = writePicture(old, PictureFormat::png, DrawingSurface(0, 0), 0, 0, palette);
    EXPECT_EQ(failed.status, FileStatus::cannotWrite);
    EXPECT_EQ(failed.reason, "The picture could not be encoded");
    EXPECT_EQ(TempDir::read(old), "an older picture");
}

}  // namespace
