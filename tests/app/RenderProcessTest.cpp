// velmora-render as a process, under the limits a user's shell may set.
#include "ChildProcess.h"
#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const std::string kProgram = VELMORA_RENDER;

void limit(int resource, rlim_t value)
{
    struct rlimit r;
    ::getrlimit(resource, &r);
    r.rlim_cur = value;
    ::setrlimit(resource, &r);
}

// ulimit -f: the write fails with "File too large" instead of the process being killed, and the
// old file stays, with no temporary file beside it.
TEST(RenderProcess, AFullFileSizeLimitIsAFailureToWrite)
{
    TempDir dir;
    const std::string old = dir.write("old.png", "an older picture");
    const ChildOutcome run =
        runChild(kProgram, {"--size", "800x800", "-o", old}, [] { limit(RLIMIT_FSIZE, 10 * 1024); });
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora-render: cannot write " + old + ": File too large\n");
    EXPECT_EQ(TempDir::read(old), "an older picture");
    EXPECT_EQ(dir.entries(), 1u);
}

// velmora answers --help and --version as velmora-render does, without a display.
TEST(WindowProgram, HelpAndVersionNeedNoDisplay)
{
    const auto noDisplay = [] {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
    };
    const ChildOutcome version = runChild(VELMORA, {"--version"}, noDisplay);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "velmora 1.05\n");
    const ChildOutcome help = runChild(VELMORA, {"--help"}, noDisplay);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: velmora [SURFACE.vlm]\n", 0), 0u) << help.out;
}

#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer needs more address space than any limit
// ulimit -v, from too little for the picture up to enough: every run either writes the picture,
// or says in one line that the picture could not be encoded (status 1) or that memory is full
// (status 255) and leaves the old file as it was; never a crash, never a failure reported as
// success. Somewhere in between the encoder is the one that runs out.
TEST(RenderProcess, UnderAnyMemoryLimitItWritesOrSaysWhyNot)
{
    TempDir dir;
    const std::string old = dir.write("old.png", "an older picture");
    const rlim_t picture = 2000 * 2000 * 4;
    bool sawEncoderFailure = false, sawMemoryFull = false, sawSuccess = false;
    for (rlim_t extra = 0; extra < (48u << 20) && !sawSuccess; extra += 256 << 10) {
        const ChildOutcome run = runChild(kProgram, {"--size", "2000x2000", "--threads", "1", "-o", old},
                                          [&] { limit(RLIMIT_AS, picture + extra); });
        ASSERT_EQ(run.signal, 0) << extra;
        if (run.status == 0) {
            sawSuccess = true;
            EXPECT_EQ(TempDir::read(old).substr(1, 3), "PNG");
            continue;
        }
        EXPECT_EQ(TempDir::read(old), "an older picture") << extra;
        EXPECT_EQ(dir.entries(), 1u) << extra;
        if (run.status == 1) {
            EXPECT_EQ(run.err, "velmora-render: cannot write " + old + ": The picture could not be encoded\n");
            sawEncoderFailure = true;
        } else {
            EXPECT_EQ(run.status, 255) << run.err;
            EXPECT_EQ(run.err, "ERREUR: Memory Full\n");
            sawMemoryFull = true;
        }
    }
    EXPECT_TRUE(sawMemoryFull);
    EXPECT_TRUE(sawEncoderFailure);
    EXPECT_TRUE(sawSuccess);
    // All cores by default: as many threads as leave room for the picture.
    const ChildOutcome all =
        runChild(kProgram, {"--size", "2000x2000", "-o", dir.path("all.png")}, [&] { limit(RLIMIT_AS, 80u << 20); });
    EXPECT_EQ(all.status, 0) << all.err;
}
#endif

}  // namespace
