// velmora-render as a process, under the limits a user's shell may set.
#include "ChildProcess.h"
#include "ReachableProgram.h"
#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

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

// No thread can be made beyond a few (ulimit -u, as an ordinary user: root is not held to it):
// the threads that can be had draw the same bytes, never an abort.
TEST(RenderProcess, FewThreadsToBeHadDrawTheSameBytes)
{
    // A user of its own, whose process count no other test's children share.
    const auto becomeOrdinary = [] { return ::geteuid() != 0 || (::setgid(64999) == 0 && ::setuid(64999) == 0); };
    if (runChild("/bin/true", {}, [&] {
            if (!becomeOrdinary())
                std::_Exit(3);
        }).status == 3)
        GTEST_SKIP() << "the tests cannot drop root here, and root is not held to ulimit -u";
    // The user dropped to may not enter the build's folder.
    const ReachableProgram program(kProgram);
    if (!program.made())
        GTEST_SKIP() << "velmora-render cannot be copied where another user can run it";
    TempDir dir;
    ::chmod(dir.path("").c_str(), 0777);
    const ChildOutcome free = runChild(kProgram, {"--turn", "y", "--grid", "64", "-o", dir.path("free.gif")});
    ASSERT_EQ(free.status, 0) << free.err;
    for (const rlim_t threads : {1, 3, 6}) {
        const std::string gif = dir.path("limited" + std::to_string(threads) + ".gif");
        const ChildOutcome run = runChild(program.path(), {"--turn", "y", "--grid", "64", "-o", gif}, [&] {
            if (!becomeOrdinary())
                std::_Exit(3);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the leak checker needs a thread of its own
            limit(RLIMIT_NPROC, threads);
        });
        EXPECT_EQ(run.signal, 0) << threads;
        EXPECT_EQ(run.status, 0) << threads << " " << run.err;
        EXPECT_EQ(TempDir::read(gif), TempDir::read(dir.path("free.gif"))) << threads;
    }
}

// What is printed on a full standard output (/dev/full) is status 1 and a line saying so, not
// a silent success.
TEST(RenderProcess, AnAnswerThatCannotBePrintedIsAFailure)
{
    const auto toFull = [] {
        const int full = ::open("/dev/full", O_WRONLY);
        ::dup2(full, 1);
    };
    for (const auto& [program, arguments] :
         {std::pair{kProgram, std::vector<std::string>{"--help"}}, {kProgram, {"--version"}}, {kProgram, {"--list-gallery"}},
          {std::string(VELMORA), {"--help"}}, {std::string(VELMORA), {"--version"}}}) {
        const ChildOutcome run = runChild(program, arguments, toFull);
        EXPECT_EQ(run.status, 1) << program << " " << arguments[0];
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    }
}

// Runs writing the same numbered series at once leave one whole series, never frames of two.
TEST(RenderProcess, SeriesWrittenAtOnceAreEachWhole)
{
    TempDir dir;
    constexpr int runs = 8;
    const auto frameName = [&](const std::string& series, int frame) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.png", frame);
        return dir.path(series + name);
    };
    const auto arguments = [](int k, const std::string& output) {
        return std::vector<std::string>{"--turn", "y", "--grid", std::to_string(4 + k), "--size", "40x30", "--threads", "1",
                                        "-o", output};
    };
    // Each run's own series, written alone.
    for (int k = 0; k < runs; ++k)
        ASSERT_EQ(runChild(kProgram, arguments(k, dir.path("alone" + std::to_string(k) + "-%02d.png"))).status, 0);
    for (int round = 0; round < 40; ++round) {
        std::vector<pid_t> children;
        for (int k = 0; k < runs; ++k) {
            const pid_t child = ::fork();
            if (child == 0) {
                std::vector<std::string> a = arguments(k, dir.path("shared%02d.png"));
                std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
                for (std::string& word : a)
                    argv.push_back(word.data());
                argv.push_back(nullptr);
                ::execv(kProgram.c_str(), argv.data());
                std::_Exit(127);
            }
            children.push_back(child);
        }
        for (const pid_t child : children)
            ::waitpid(child, nullptr, 0);
        int winner = -1;
        for (int k = 0; k < runs && winner < 0; ++k)
            if (TempDir::read(frameName("shared", 0)) == TempDir::read(frameName("alone" + std::to_string(k) + "-", 0)))
                winner = k;
        ASSERT_GE(winner, 0) << "frame 0 is one run's";
        for (int frame = 1; frame < 36; ++frame)
            ASSERT_EQ(TempDir::read(frameName("shared", frame)),
                      TempDir::read(frameName("alone" + std::to_string(winner) + "-", frame)))
                << "round " << round << ": frame " << frame << " is not of the run frame 0 is of";
    }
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

// Without a display the window program says so in one line; an unknown option is a usage error
// before any window opens; "--" ends the options.
TEST(WindowProgram, NoDisplayAndUnknownOptionsAreOneLine)
{
    const auto environment = [](const char* display) {
        return [display] {
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("QT_QPA_PLATFORM");
            if (display != nullptr)
                ::setenv("DISPLAY", display, 1);
            else
                ::unsetenv("DISPLAY");
        };
    };
    const std::string noDisplay = "velmora: no display: set DISPLAY, or draw with velmora-render\n";
    for (const char* display : {static_cast<const char*>(nullptr), ":97"}) {
        const ChildOutcome run = runChild(VELMORA, {}, environment(display));
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, noDisplay) << (display ? display : "none");
    }
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } usage[] = {
        {{"--foo"}, "velmora: unknown option --foo (see --help)\n"},
        {{"-x", "a.vlm"}, "velmora: unknown option -x (see --help)\n"},
        {{"a.vlm", "b.vlm"}, "velmora: only one surface file, not 'a.vlm' and 'b.vlm' (see --help)\n"},
        {{"-platform"}, "velmora: -platform wants a value (see --help)\n"},
    };
    for (const auto& u : usage) {
        const ChildOutcome run = runChild(VELMORA, u.arguments, environment(":97"));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, u.err);
    }
}

// With few threads to be had, the window draws on what it can get and keeps running (until
// the alarm this test sets ends it), never aborting; "-- --foo" is a file name to open.
TEST(WindowProgram, FewThreadsAndOddFileNamesDoNotEndIt)
{
    const ReachableProgram program(VELMORA);
    if (!program.made())
        GTEST_SKIP() << "velmora cannot be copied where another user can run it";
    const ChildOutcome run = runChild(program.path(), {"-platform", "offscreen", "--", "--foo"}, [] {
        if (::geteuid() == 0 && (::setgid(64998) != 0 || ::setuid(64998) != 0))
            std::_Exit(3);
        limit(RLIMIT_NPROC, 2);
        ::alarm(3);
    });
    if (run.status == 3)
        GTEST_SKIP() << "the tests cannot drop root here, and root is not held to ulimit -u";
    EXPECT_EQ(run.signal, SIGALRM) << run.status << " " << run.err;
}

#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer needs more address space than any limit
// ulimit -v, from too little for the picture up to enough: every run either writes the picture,
// or says in one line that memory is full (status 255) and leaves the old file as it was;
// never a crash, never a failure reported as success, also when the encoder is what runs short.
TEST(RenderProcess, UnderAnyMemoryLimitItWritesOrSaysMemoryIsFull)
{
    TempDir dir;
    const std::string old = dir.write("old.png", "an older picture");
    const rlim_t picture = 2000 * 2000 * 4;
    bool sawMemoryFull = false, sawSuccess = false;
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
        EXPECT_EQ(run.status, 255) << run.err;
        EXPECT_EQ(run.err, "ERREUR: Memory Full\n");
        sawMemoryFull = true;
    }
    EXPECT_TRUE(sawMemoryFull);
    EXPECT_TRUE(sawSuccess);
    // All cores by default: as many threads as leave room for the picture.
    const ChildOutcome all =
        runChild(kProgram, {"--size", "2000x2000", "-o", dir.path("all.png")}, [&] { limit(RLIMIT_AS, 80u << 20); });
    EXPECT_EQ(all.status, 0) << all.err;
}

// Memory short for the encoders (cairo writing a PDF, x264 and VP9, the encoder library itself):
// the same Memory Full line, never an abort through the encoder's C code, never "cannot write".
TEST(RenderProcess, EncodersShortOfMemoryAreMemoryFullToo)
{
    TempDir dir;
    const struct {
        std::vector<std::string> arguments;
        const char* output;
    } runs[] = {
        {{"--grid", "128", "--size", "6000x6000"}, "old.pdf"},
        {{"--turn", "y", "--grid", "16", "--size", "1600x1200"}, "old.mp4"},
        {{"--turn", "y", "--grid", "16", "--size", "1600x1200"}, "old.webm"},
    };
    for (const auto& r : runs) {
        const std::string old = dir.write(r.output, "an older file");
        bool sawMemoryFull = false;
        for (rlim_t space = 100u << 20; space <= (700u << 20); space += 50u << 20) {
            std::vector<std::string> arguments = r.arguments;
            arguments.insert(arguments.end(), {"-o", old});
            const ChildOutcome run = runChild(kProgram, arguments, [&] { limit(RLIMIT_AS, space); });
            ASSERT_EQ(run.signal, 0) << r.output << " " << space;
            if (run.status == 0)
                break;
            EXPECT_EQ(run.status, 255) << r.output << " " << space << " " << run.err;
            // x264 writes its own line on a failed allocation before it.
            EXPECT_TRUE(run.err.ends_with("ERREUR: Memory Full\n")) << r.output << " " << space << " " << run.err;
            EXPECT_EQ(TempDir::read(old), "an older file") << r.output << " " << space;
            sawMemoryFull = true;
        }
        EXPECT_TRUE(sawMemoryFull) << r.output;
    }
}

// Memory short from the very start (the thread pool's set-up, the options): the same one line.
// Below some limit the program cannot even be loaded, which is the system's to say.
TEST(RenderProcess, MemoryShortAtStartIsMemoryFullToo)
{
    TempDir dir;
    bool sawMemoryFull = false, sawSuccess = false;
    for (rlim_t space = 4u << 20; space < (40u << 20) && !sawSuccess; space += 128 << 10) {
        const ChildOutcome run =
            runChild(kProgram, {"--size", "1x1", "-o", dir.path("x.png")}, [&] { limit(RLIMIT_AS, space); });
        ASSERT_EQ(run.signal, 0) << space;
        // The loader's own failures, before the program runs (its libraries, its first thread's
        // storage), are the system's to say.
        if (run.status == 127 && (run.err.find("error while loading shared libraries") != std::string::npos ||
                                  run.err.find("cannot allocate TLS data structures") != std::string::npos))
            continue;
        if (run.status == 0) {
            sawSuccess = true;
            continue;
        }
        EXPECT_EQ(run.status, 255) << space << " " << run.err;
        EXPECT_TRUE(run.err == "ERREUR: Memory Full\n" || run.err == "ERREUR #1: Memory Full\n") << space << run.err;
        sawMemoryFull = true;
    }
    EXPECT_TRUE(sawMemoryFull);
    EXPECT_TRUE(sawSuccess);
}
#endif

}  // namespace
