#include "WindowArguments.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowArguments, OneFileQtsOwnOptionsAndTheEndOfOptions)
{
    using A = WindowArguments;
    const struct {
        std::vector<std::string> arguments;
        A::Action action;
        const char* file;
        const char* platform;
    } cases[] = {
        {{}, A::openWindow, "", ""},
        {{"torus.vlm"}, A::openWindow, "torus.vlm", ""},
        {{"-platform", "offscreen", "torus.vlm"}, A::openWindow, "torus.vlm", "offscreen"},
        {{"-style", "fusion", "-reverse", "-"}, A::openWindow, "-", ""},
        {{"--", "--foo"}, A::openWindow, "--foo", ""},
        {{"--", "--help"}, A::openWindow, "--help", ""},
        {{"torus.vlm", "--help"}, A::help, "", ""},
        {{"--version"}, A::version, "", ""},
        {{"--foo"}, A::usageError, "", ""},
        {{"-style"}, A::usageError, "", ""},
        {{"a.vlm", "--", "b.vlm"}, A::usageError, "", ""},
    };
    for (const auto& c : cases) {
        const WindowArguments read = readWindowArguments(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(read.action, c.action) << shown;
        if (c.action == A::openWindow) {
            EXPECT_EQ(read.surfaceFile, c.file) << shown;
            EXPECT_EQ(read.platform, c.platform) << shown;
        }
    }
}

}  // namespace
