#include "BitmapFile.h"
#include "DrawingSurface.h"
#include "ExportRequests.h"
#include "PngFile.h"
#include "ShadePalette.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// What the encoders make goes to disk; a picture the encoder refuses is a failure to write,
// and the old file stays as it was.
TEST(Export, AShownPictureIsWrittenAsTheEncodersMakeIt)
{
    TempDir dir;
    const ShadePalette palette = buildPalette(64, 210, 127, 61, 39, 72);
    const DrawingSurface picture(7, 5);
    ASSERT_TRUE(exportShownPicture(picture, dir.path("a.png"), PictureFormat::png, palette).written());
    EXPECT_EQ(TempDir::read(dir.path("a.png")), encodePng(picture, 7, 5).value());
    ASSERT_TRUE(exportShownPicture(picture, dir.path("a.bmp"), PictureFormat::bitmap, palette).written());
    EXPECT_EQ(TempDir::read(dir.path("a.bmp")), encodeBitmap(picture, 7, 5, palette));

    const std::string old = dir.write("old.png", "an older picture");
    const ExportOutcome failed = exportShownPicture(DrawingSurface(0, 0), old, PictureFormat::png, palette);
    EXPECT_EQ(failed.result, ExportOutcome::Result::notWritten);
    EXPECT_EQ(failed.path, old);
    EXPECT_EQ(failed.file.reason, "The picture could not be encoded");
    EXPECT_EQ(TempDir::read(old), "an older picture");
}

}  // namespace
