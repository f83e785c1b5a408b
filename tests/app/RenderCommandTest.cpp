#include "RenderCommand.h"
#include "TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome render(const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    const int status = runRenderCommand(arguments, out, err);
    return {status, out.str(), err.str()};
}

TEST(RenderCommand, BadOptionsAreOneLineAndStatusTwo)
{
    TempDir dir;
    const std::string out = dir.path("a.bmp");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"-o"},
        {"-o", dir.path("a.jpg")},
        {"-o", out, "--grid", "5000"},
        {"-o", out, "--grid", "0"},
        {"-o", out, "--grid", "12x"},
        {"-o", out, "--size", "0x10"},
        {"-o", out, "--size", "640"},
        {"-o", out, "--size", "100000x10"},
        {"-o", out, "--light", "1,2"},
        {"-o", out, "--light", "0,0,101"},
        {"-o", out, "--ambient", "256"},
        {"-o", out, "--power", "-1"},
        {"-o", out, "--angles", "1,2,x"},
        {"-o", out, "--preview", "solid"},
        {"-o", out, "--preview-grid", "40"},
        {"-o", out, "--frobnicate"},
        {"-o", out, "a.vlm", "b.vlm"},
    };
    for (const auto& arguments : cases) {
        const Outcome run = render(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("velmora-render: ", 0), 0u) << run.err;
    }
    EXPECT_EQ(dir.entries(), 0u) << "nothing is written";
}

TEST(RenderCommand, WritesTheDefaultSurface)
{
    TempDir dir;
    const Outcome bmp = render({"-o", dir.path("a.bmp")});
    EXPECT_EQ(bmp.status, 0) << bmp.err;
    EXPECT_EQ(bmp.err, "");
    EXPECT_EQ(TempDir::read(dir.path("a.bmp")).size(), 1078u + 640 * 480);

    const Outcome png = render({"-o", dir.path("b.PNG"), "--size", "201x99", "--grid", "8", "--preview", "wire"});
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(TempDir::read(dir.path("b.PNG")).substr(0, 4), "\x89PNG");
}

TEST(RenderCommand, UnreadableSurfacesAndUnwritableOutputsAreStatusOne)
{
    TempDir dir;
    const Outcome missing = render({dir.path("none.vlm"), "-o", dir.path("a.bmp")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "File Error: Unable to open file\n");
    const Outcome notASurface = render({dir.write("bad.vlm", "hello"), "-o", dir.path("a.bmp")});
    EXPECT_EQ(notASurface.status, 1);
    const Outcome unwritable = render({"-o", dir.path("no/such/dir/a.bmp")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

TEST(RenderCommand, WarnsOnOneLineWhenPointsFailAndStillWrites)
{
    TempDir dir;
    const std::string surface = dir.write("s.vlm", "0\r\n12\r\n-3\r\n3\r\nu\r\nsqrt(0-u)\r\nv\r\n");
    const Outcome run = render({surface, "-o", dir.path("a.bmp"), "--size", "64x64"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "Math Error : Some points of the surface have generated mathematical exceptions. Velmora have put them "
              "in (0,0,0)\n");
    EXPECT_EQ(TempDir::read(dir.path("a.bmp")).size(), 1078u + 64 * 64);
}

TEST(RenderCommand, TimesEachStage)
{
    TempDir dir;
    const Outcome run = render({"-o", dir.path("a.bmp"), "--time", "--size", "100x100"});
    EXPECT_EQ(run.status, 0);
    for (const char* stage : {"fill", "rotate and order", "paint", "write"})
        EXPECT_NE(run.out.find(stage), std::string::npos) << stage;
}

TEST(RenderCommand, HelpAndVersion)
{
    EXPECT_EQ(render({"--help"}).status, 0);
    EXPECT_NE(render({"--help"}).out.find("usage: velmora-render"), std::string::npos);
    EXPECT_EQ(render({"--version"}).out, "velmora-render 1.05\n");
}

}  // namespace
