// Every output file is the same bytes at any number of threads: small grids and pictures, with
// even the smallest work split between the threads so that they take the parallel paths.
#include "RenderRun.h"
#include "TempDir.h"
#include "ThreadCounts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>

namespace {

std::string renderBytes(std::vector<std::string> arguments, const std::string& output, int threads)
{
    if (threads != 0) {
        arguments.push_back("--threads");
        arguments.push_back(std::to_string(threads));
    }
    const RenderRun run = runRender(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return TempDir::read(output);
}

TEST(RenderThreads, EveryOutputIsTheSameBytesAtEveryThreadCount)
{
    const std::string examples = VELMORA_EXAMPLES_DIR;
    const std::vector<std::vector<std::string>> cases = {
        {"--grid", "33"},
        {"--grid", "1", "--size", "1x1"},
        {"--grid", "7", "--size", "37x500", "--angles", "10,200,33"},
        {examples + "/klein-bottle.vlm", "--grid", "64", "--size", "301x203"},
        {examples + "/seashell.vlm", "--grid", "48", "--size", "640x480", "--eye", "3"},
        {examples + "/enneper.vlm", "--grid", "40", "--size", "900x60", "--light", "100,-100,0"},
        {"--grid", "40", "--preview", "full", "--preview-grid", "13"},
        {examples + "/boy-surface.vlm", "--grid", "50", "--size", "320x240", "--hidden", "exact"},
        {examples + "/klein-bottle.vlm", "--grid", "30", "--size", "160x120", "--hidden", "exact", "--antialias", "3"},
        {"--grid", "30", "--preview", "full", "--hidden", "exact"},
        {examples + "/torus.vlm", "--grid", "40", "--preview", "wire", "--preview-grid", "40"},
        {examples + "/moebius-strip.vlm", "--grid", "40", "--size", "300x200", "--shading", "smooth", "--back-color",
         "200,40,40", "--mesh-lines", "4"},
        {examples + "/klein-bottle.vlm", "--grid", "36", "--size", "200x300", "--hidden", "exact", "--shading",
         "smooth", "--color-by", "height", "--color-map", "turbo", "--mesh-lines", "3", "--mesh-color", "255,255,0"},
        {examples + "/torus.vlm", "--grid", "30", "--size", "160x120", "--color-by", "u", "--antialias", "2",
         "--mesh-lines", "5"},
        {"--implicit", "(sqrt(x^2+y^2)-1)^2+z^2-0.16", "--box", "-1.5,1.5,-1.5,1.5,-0.5,0.5", "--cells", "40",
         "--size", "200x150", "--mesh-lines", "4"},
        {"--implicit", "cos(x)+cos(y)+cos(z)", "--box", "-4,4,-4,4,-4,4", "--cells", "30", "--size", "160x160",
         "--hidden", "exact", "--shading", "smooth", "--color-by", "height", "--back-color", "200,40,40",
         "--mesh-lines", "3"},
        {"--implicit", "x*x+y*y+z*z-1", "--cells", "20", "--size", "120x90", "--preview", "full"},
    };
    const std::vector<std::pair<std::string, std::string>> outputs = {
        {"-o", "a.bmp"}, {"-o", "a.png"}, {"-o", "a.svg"}, {"--mesh", "a.obj"}, {"--mesh", "a.stl"}};
    const SplitEvenSmallWork split;
    TempDir dir;
    for (const auto& arguments : cases) {
        const auto has = [&](const char* option) {
            return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
        };
        for (const auto& [option, name] : outputs) {
            if ((has("--preview") && option == "--mesh") || (has("--antialias") && name == "a.bmp"))
                continue;  // meshes have no preview, bitmaps no mixed colours
            if (name == "a.svg" && (has("--preview") || has("--antialias") || has("--mesh-lines") ||
                                    has("--shading")))
                continue;  // what a drawing cannot show
            std::vector<std::string> withOutput = arguments;
            withOutput.insert(withOutput.end(), {option, dir.path(name)});
            const std::string single = renderBytes(withOutput, dir.path(name), 1);
            for (const int threads : threadCountsToCompare)
                EXPECT_TRUE(renderBytes(withOutput, dir.path(name), threads) == single)
                    << name << " with " << threads << " threads (0: all cores), case " << arguments[0];
        }
    }
}

// The animation files too, the encoders' own threads fixed.
TEST(RenderThreads, EveryAnimationIsTheSameBytesAtEveryThreadCount)
{
    const SplitEvenSmallWork split;
    TempDir dir;
    for (const char* name : {"t.gif", "t.mp4", "t.webm", "t.webp"}) {
        const std::vector<std::string> arguments = {"--turn", "y", "--grid", "12", "--size", "96x72", "--color-by",
                                                    "height", "-o", dir.path(name)};
        const std::string single = renderBytes(arguments, dir.path(name), 1);
        for (const int threads : threadCountsToCompare)
            EXPECT_TRUE(renderBytes(arguments, dir.path(name), threads) == single)
                << name << " with " << threads << " threads (0: all cores)";
    }
}

}  // namespace
