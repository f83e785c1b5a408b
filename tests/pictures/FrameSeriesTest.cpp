/*
 * Checks how FrameSeries turns one file name into numbered names, using frames 0 and 35 to show
 * padding. Names asking for two numbers must give no series at all.
 */
#include "FrameSeries.h"

#include <gtest/gtest.h>

namespace {

// The number goes where the file's own name asks for it; every other % is a character.
TEST(FrameSeries, TheNumberGoesWhereTheFilesOwnNameAsks)
{
    // With no usable place, two digits go before the extension, or at the end if the own name has
    // no dot; a dot or %d in a directory does not count, and %100d stays plain text.
    const struct {
        const char* name;
        const char* frame0;
        const char* frame35;
    } cases[] = {
        {"f%d.png", "f0.png", "f35.png"},
        {"f%02d.png", "f00.png", "f35.png"},
        {"f%3d.png", "f  0.png", "f 35.png"},
        {"turn.png", "turn00.png", "turn35.png"},
        {"out/turn", "out/turn00", "out/turn35"},
        {"a.b/turn", "a.b/turn00", "a.b/turn35"},
        {"100%/f%02d.png", "100%/f00.png", "100%/f35.png"},
        {"100%/50%off.png", "100%/50%off00.png", "100%/50%off35.png"},
        {"%d%/f.png", "%d%/f00.png", "%d%/f35.png"},
        {"sale%x-%d.bmp", "sale%x-0.bmp", "sale%x-35.bmp"},
        {"f%100d.png", "f%100d00.png", "f%100d35.png"},
    };
    for (const auto& c : cases) {
        const std::optional<FrameSeries> series = FrameSeries::of(c.name);
        // Stops here on an empty optional, which the next lines dereference.
        ASSERT_TRUE(series) << c.name;
        EXPECT_EQ(series->name(0), c.frame0) << c.name;
        EXPECT_EQ(series->name(35), c.frame35) << c.name;
    }
    for (const char* twoPlaces : {"f%d%d.png", "f%02d-%d.png", "x/%d_%1d.png"})
        EXPECT_FALSE(FrameSeries::of(twoPlaces)) << twoPlaces;
}

}  // namespace
