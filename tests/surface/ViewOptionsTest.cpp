// The view's options as velmora-render and the page's address write them: the defaults give
// none, every setting written reads back to the same settings (angles to the same floats), and
// a bad value is told as for the option and changes nothing.
#include "ViewOptions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Starts from default settings, so an option that was not written comes back as its default. A
// refused option is reported but does not stop the loop.
ViewSettings readBack(const std::vector<std::pair<std::string, std::string>>& options)
{
    ViewSettings settings;
    for (const auto& [key, value] : options)
        EXPECT_EQ(applyViewOption(key, value, settings, ""), std::nullopt) << key << "=" << value;
    return settings;
}

TEST(ViewOptions, WhatIsWrittenReadsBackToTheSameSettings)
{
    EXPECT_TRUE(viewOptionsOf(ViewSettings{}).empty());
    ViewSettings s;
    s.grid = 77;
    s.eye = -3;
    s.lightX = 10;
    s.ambient = 0;
    s.rate = 7;
    s.power = 128;
    s.surfaceColor = {1, 2, 3};
    s.background = {255, 0, 9};
    s.previewGrid = 5;
    s.appearance.hidden = HiddenSurfaces::exact;
    s.appearance.colorBy = ColorBy::u;
    s.appearance.meshLines = 4;
    // The fixed seed makes a failing angle come up again on the next run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-40.0f, 40.0f);
    for (int i = 0; i < 2000; ++i) {
        s.angleX = angle(random);
        // Every seventh Y is exactly 0 and the others lie within 0.04 of it, which brings in very
        // small numbers besides the large ones of X and Z.
        s.angleY = i % 7 == 0 ? 0.0f : angle(random) / 1000;
        s.angleZ = -angle(random);
        const ViewSettings back = readBack(viewOptionsOf(s));
        ASSERT_EQ(back.angleX, s.angleX);
        ASSERT_EQ(back.angleY, s.angleY);
        ASSERT_EQ(back.angleZ, s.angleZ);
        // Comparing the written options covers the grid, light, colours and appearance, which are
        // not compared one by one.
        ASSERT_TRUE(viewOptionsOf(back) == viewOptionsOf(s));
    }
    // Whole degrees must come back as typed, not as a long decimal left over from the conversion
    // to float and back.
    EXPECT_EQ(viewOptionsOf(readBack({{"angles", "60,57,17"}})).front().second, "60,57,17");
}

TEST(ViewOptions, ABadValueIsToldAsForTheOptionAndChangesNothing)
{
    // A wrong count of numbers is reported with the whole value, but a single number out of range
    // with that number alone: '101', not '0,0,101'.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"grid", "0", "--grid wants a whole number from 1 to 4096, not '0'"},
        {"grid", " 8", "--grid wants a whole number from 1 to 4096, not ' 8'"},
        {"angles", "1,2", "--angles wants three angles in degrees separated by commas, not '1,2'"},
        {"light", "1,2", "--light wants three numbers separated by commas, not '1,2'"},
        {"light", "0,0,101", "--light wants a whole number from -100 to 100, not '101'"},
        {"surface-color", "1,2,256", "--surface-color wants a whole number from 0 to 255, not '256'"},
        {"frobnicate", "1", "there is no option --frobnicate"},
    };
    for (const auto& [key, value, message] : cases) {
        ViewSettings settings;
        // An option wrongly accepted returns no message; "taken" then stands in and makes the
        // comparison fail readably.
        EXPECT_EQ(applyViewOption(key, value, settings, "--").value_or("taken"), message);
        EXPECT_TRUE(viewOptionsOf(settings).empty()) << key;
    }
    ViewSettings settings;
    EXPECT_NE(applyViewOption("hidden", "zbuffer", settings, "--"), std::nullopt);
    EXPECT_EQ(settings.appearance.hidden, HiddenSurfaces::painter);
}

}  // namespace
