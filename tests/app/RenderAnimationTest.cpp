// velmora-render's animations and drawings: the GIF's frames are the still bitmaps of each
// frame's view, the numbered series are the still pictures, the SVG rasterises to the PNG.
#include "ChildProcess.h"
#include "PngDecode.h"
#include "RenderRun.h"
#include "TempDir.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using Outcome = RenderRun;

Outcome render(const std::vector<std::string>& arguments)
{
    return runRender(arguments);
}

struct DecodedGif {
    int width = 0, height = 0, frames = 0;
    std::vector<int> delays;  // hundredths of a second
    bool loopsForever = false;
    std::vector<std::vector<std::uint8_t>> rasters;  // palette indices, top row first
    std::vector<std::uint8_t> palette;               // 256 RGB triples
};

DecodedGif decodeGif(const std::string& path)
{
    DecodedGif d;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "not a GIF: " << path;
        if (gif != nullptr)
            DGifCloseFile(gif, &error);
        return d;
    }
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    d.frames = gif->ImageCount;
    for (int c = 0; gif->SColorMap != nullptr && c < gif->SColorMap->ColorCount; ++c)
        d.palette.insert(d.palette.end(), {gif->SColorMap->Colors[c].Red, gif->SColorMap->Colors[c].Green,
                                           gif->SColorMap->Colors[c].Blue});
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control;
        d.delays.push_back(DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
        EXPECT_EQ(image.ImageDesc.Width, d.width);
        EXPECT_EQ(image.ImageDesc.Height, d.height);
        d.rasters.emplace_back(image.RasterBits, image.RasterBits + d.width * d.height);
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < image.ExtensionBlockCount) {
                const ExtensionBlock& loop = image.ExtensionBlocks[e + 1];
                d.loopsForever = loop.ByteCount == 3 && loop.Bytes[0] == 1 && loop.Bytes[1] == 0 && loop.Bytes[2] == 0;
            }
        }
    }
    DGifCloseFile(gif, &error);
    return d;
}

// The palette indices of an 8-bit bitmap, top row first.
std::vector<std::uint8_t> bitmapIndices(const std::string& bytes, int width, int height)
{
    const int stride = (width + 3) & ~3;
    std::vector<std::uint8_t> rows;
    for (int y = height - 1; y >= 0; --y)
        rows.insert(rows.end(), bytes.begin() + 1078 + y * stride, bytes.begin() + 1078 + y * stride + width);
    return rows;
}

const char* const kSize = "160x120";

TEST(RenderAnimation, TheGifHoldsEachTurnFrameAsTheStillBitmapOfItsAngle)
{
    TempDir dir;
    ASSERT_EQ(render({"--turn", "y", "--grid", "12", "--size", kSize, "--frame-delay", "74", "-o", dir.path("t.gif")}).status, 0);
    const DecodedGif gif = decodeGif(dir.path("t.gif"));
    ASSERT_EQ(gif.frames, 36);
    EXPECT_TRUE(gif.loopsForever);
    EXPECT_EQ(gif.delays, std::vector<int>(36, 7)) << "74 ms rounds to 7 hundredths";
    for (const int i : {0, 1, 9, 20, 35}) {
        // The default view is 30, 45 and 12 degrees; frame i turns y to 10 i degrees.
        const std::string still = dir.path("still.bmp");
        ASSERT_EQ(render({"--grid", "12", "--size", kSize, "--angles", "30," + std::to_string(10 * i) + ",12", "-o", still}).status, 0);
        const std::string bytes = TempDir::read(still);
        EXPECT_TRUE(gif.rasters[i] == bitmapIndices(bytes, 160, 120)) << "frame " << i;
        for (int c = 0; c < 193; ++c)  // the bitmap's palette, blue green red
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(gif.palette[3 * c + k], static_cast<std::uint8_t>(bytes[54 + 4 * c + 2 - k])) << c;
    }
}

TEST(RenderAnimation, TheMorphRunsFromTheSourceToTheDestinationAndSeriesAreTheStills)
{
    TempDir dir;
    const std::string destination = VELMORA_EXAMPLES_DIR "/torus.vlm";
    ASSERT_EQ(render({"--morph", destination, "--grid", "10", "--size", kSize, "-o", dir.path("m.gif")}).status, 0);
    ASSERT_EQ(render({"--morph", destination, "--grid", "10", "--size", kSize, "-o", dir.path("m%02d.bmp")}).status, 0);
    ASSERT_EQ(render({"--morph", destination, "--grid", "10", "--size", kSize, "-o", dir.path("m%d.png")}).status, 0);
    const DecodedGif gif = decodeGif(dir.path("m.gif"));
    ASSERT_EQ(gif.frames, 36);
    EXPECT_EQ(gif.delays, std::vector<int>(36, 5));
    char name[16];
    for (int i = 0; i < 36; ++i) {
        std::snprintf(name, sizeof name, "m%02d.bmp", i);
        EXPECT_TRUE(gif.rasters[i] == bitmapIndices(TempDir::read(dir.path(name)), 160, 120)) << name;
    }
    // The first frame is the source, the last the destination.
    ASSERT_EQ(render({"--grid", "10", "--size", kSize, "-o", dir.path("source.png")}).status, 0);
    ASSERT_EQ(render({destination, "--grid", "10", "--size", kSize, "-o", dir.path("destination.png")}).status, 0);
    EXPECT_EQ(decode(TempDir::read(dir.path("m0.png"))).rgb, decode(TempDir::read(dir.path("source.png"))).rgb);
    EXPECT_EQ(decode(TempDir::read(dir.path("m35.png"))).rgb, decode(TempDir::read(dir.path("destination.png"))).rgb);
    EXPECT_EQ(dir.entries(), 1u + 36 + 36 + 2);
}

// One line naming the file and why, a status other than 0, and no partial file.
// A fitted turn is fitted once, to all its frames: the surface keeps its size as it turns, none
// of it leaves the picture, and the widest frame fills it but for the margin.
TEST(RenderAnimation, AFittedTurnKeepsOneScaleForAllItsFrames)
{
    TempDir dir;
    ASSERT_EQ(runRender({"--turn", "y", "--fit", "--size", "120x120", "-o", dir.path("f%02d.png")}).status, 0);
    int widest = 0;
    for (int frame = 0; frame < 36; ++frame) {
        char name[16];
        std::snprintf(name, sizeof name, "f%02d.png", frame);
        const Decoded picture = decode(TempDir::read(dir.path(name)));
        int left = picture.width, right = -1, top = picture.height, bottom = -1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::size_t p = 3 * (static_cast<std::size_t>(y) * picture.width + x);
                if (picture.rgb[p] == 61 && picture.rgb[p + 1] == 39 && picture.rgb[p + 2] == 72)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_TRUE(left > 0 && top > 0 && right < 119 && bottom < 119) << "frame " << frame << " touches the frame";
        widest = std::max({widest, right - left + 1, bottom - top + 1});
    }
    EXPECT_GE(widest, 100) << "the widest frame spans 90 % of the side";
}

TEST(RenderAnimation, FailuresSayWhichFileAndLeaveNothing)
{
    TempDir dir;
    const Outcome folder = render({"--turn", "x", "--grid", "4", "-o", dir.path("missing/t.gif")});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err.rfind("velmora-render: cannot write " + dir.path("missing/t.gif") + ": ", 0), 0u) << folder.err;
    const Outcome series = render({"--turn", "x", "--grid", "4", "-o", dir.path("missing/f%02d.png")});
    EXPECT_EQ(series.status, 1);
    EXPECT_EQ(series.err.rfind("velmora-render: cannot write " + dir.path("missing/f00.png") + ": ", 0), 0u) << series.err;
    const std::string bad = dir.write("bad.vlm", "not a surface");
    const Outcome morph = render({"--morph", bad, "--grid", "4", "-o", dir.path("m.gif")});
    EXPECT_EQ(morph.status, 1);
    EXPECT_EQ(std::count(morph.err.begin(), morph.err.end(), '\n'), 1) << morph.err;
    EXPECT_EQ(dir.entries(), 1u) << "only the bad surface file";
}

// A % counts only as the number's place in a series' own file name: every other name is
// written as it is given.
TEST(RenderAnimation, PercentSignsCountOnlyInASeriesOwnName)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path("100%"));
    const std::vector<std::string> small = {"--grid", "4", "--size", "16x12"};
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), small.begin(), small.end());
        return render(arguments);
    };
    for (const char* name : {"sale 50%.png", "100%/pic.png", "pic%d.png", "50%.svg"}) {
        EXPECT_EQ(run({"-o", dir.path(name)}).status, 0) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.path(name))) << name;
    }
    EXPECT_EQ(run({"--turn", "y", "-o", dir.path("100%/a%d.gif")}).status, 0);
    EXPECT_EQ(decodeGif(dir.path("100%/a%d.gif")).frames, 36);
    EXPECT_EQ(run({"--turn", "y", "-o", dir.path("100%/50%off-%02d.png")}).status, 0);
    EXPECT_EQ(run({"--turn", "y", "-o", dir.path("100%/plain.png")}).status, 0);
    for (const char* name : {"50%off-00.png", "50%off-35.png", "plain00.png", "plain35.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.path(std::string("100%/") + name))) << name;
    EXPECT_EQ(run({"--turn", "y", "-o", dir.path("f%d%d.png")}).status, 2);
    EXPECT_EQ(dir.entries(), 4u);
}

// A series is written whole or not at all: a frame that cannot be replaced (here a folder, a
// read-only file, a name that grows too long at frame 10) leaves the old series as it was and
// nothing new.
TEST(RenderAnimation, ASeriesIsWrittenWholeOrNotAtAll)
{
    TempDir dir;
    const std::vector<std::string> small = {"--grid", "4", "--size", "16x12"};
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), small.begin(), small.end());
        return render(arguments);
    };
    ASSERT_EQ(run({"--turn", "x", "-o", dir.path("f%02d.png")}).status, 0);
    std::vector<std::string> old;
    char name[16];
    for (int i = 0; i < 36; ++i) {
        std::snprintf(name, sizeof name, "f%02d.png", i);
        old.push_back(TempDir::read(dir.path(name)));
    }
    ::chmod(dir.path("f20.png").c_str(), 0444);
    const Outcome readOnly = run({"--turn", "y", "-o", dir.path("f%02d.png")});
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_EQ(readOnly.err, "velmora-render: cannot write " + dir.path("f20.png") + ": The file is read-only\n");
    for (int i = 0; i < 36; ++i) {
        std::snprintf(name, sizeof name, "f%02d.png", i);
        EXPECT_EQ(TempDir::read(dir.path(name)), old[static_cast<std::size_t>(i)]) << name;
    }
    std::filesystem::create_directory(dir.path("g05.png"));
    const Outcome folder = run({"--turn", "y", "-o", dir.path("g%02d.png")});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "velmora-render: cannot write " + dir.path("g05.png") + ": Is a directory\n");
    const std::string growing = dir.path(std::string(250, 'h') + "%d.png");
    const Outcome tooLong = run({"--turn", "y", "-o", growing});
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_NE(tooLong.err.find(std::string(250, 'h') + "10.png: File name too long"), std::string::npos)
        << tooLong.err;
    EXPECT_EQ(dir.entries(), 36u + 1) << "the old series and the folder, nothing else";
}

TEST(RenderAnimation, TheSvgRasterisesToThePngAndSharesItsColours)
{
    TempDir dir;
    const std::vector<std::vector<std::string>> views = {
        {"--grid", "32"}, {"--grid", "128"}, {"--grid", "32", "--size", "64x64"}};
    for (const std::vector<std::string>& view : views) {
        std::vector<std::string> svgRun = view, pngRun = view;
        svgRun.insert(svgRun.end(), {"-o", dir.path("s.svg")});
        pngRun.insert(pngRun.end(), {"-o", dir.path("s.png")});
        ASSERT_EQ(render(svgRun).status, 0);
        ASSERT_EQ(render(pngRun).status, 0);
        const std::string svg = TempDir::read(dir.path("s.svg"));
        EXPECT_EQ(svg.find("style=\""), std::string::npos) << "no style repeated per face";
        // rsvg-convert refuses a drawing that is not well-formed XML.
        ASSERT_EQ(::access("/usr/bin/rsvg-convert", X_OK), 0)
            << "rsvg-convert is missing: install the Debian package librsvg2-bin (scripts/install-deps.sh does)";
        const ChildOutcome run = runChild("/usr/bin/rsvg-convert", {dir.path("s.svg"), "-o", dir.path("r.png")});
        ASSERT_EQ(run.status, 0) << run.err;
        const Decoded raster = decode(TempDir::read(dir.path("r.png"))), png = decode(TempDir::read(dir.path("s.png")));
        ASSERT_EQ(raster.width, png.width);
        ASSERT_EQ(raster.height, png.height);
        std::size_t equal = 0;
        for (std::size_t i = 0; i < png.rgb.size(); i += 3)
            equal += std::equal(png.rgb.begin() + i, png.rgb.begin() + i + 3, raster.rgb.begin() + i) ? 1 : 0;
        // Centres on an edge fall as the picture's do; one near a long edge may not.
        EXPECT_GE(equal * 1000, 999 * png.rgb.size() / 3) << view[1] << " " << equal << " of " << png.rgb.size() / 3;
    }
}

}  // namespace
