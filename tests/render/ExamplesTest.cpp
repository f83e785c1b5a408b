// Every example surface loads and draws without a point that fails to evaluate.
#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "MessageRecorder.h"
#include "SurfaceRenderer.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

TEST(Examples, EachLoadsAndDrawsWithoutAMathWarning)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".vlm")
            continue;
        ++count;
        const std::string name = entry.path().filename().string();
        // Made before the load, so that a message from loading counts as well as one from drawing,
        // and made anew for each file, so that one file's messages do not fail the next.
        MessageRecorder messages;
        DSurfaceParam s(48, 48);
        ASSERT_TRUE(s.load(entry.path().c_str())) << name;
        s.setViewSize(120, 120);
        DrawingSurface picture(120, 120);
        draw(s, picture, 120, 120);
        EXPECT_EQ(s.mathErrorSeen, 0) << name;
        // 48 cells a side have 49 corners, so 2401 points are looked at.
        for (int k = 0; k < 49 * 49; ++k)
            ASSERT_TRUE(std::isfinite(s.vertices[k].x) && std::isfinite(s.vertices[k].y) &&
                        std::isfinite(s.vertices[k].z))
                << name;
        EXPECT_TRUE(messages.shown.empty()) << name;
    }
    // A folder without examples would pass the loop untested, hence the floor.
    EXPECT_GE(count, 12);
}
