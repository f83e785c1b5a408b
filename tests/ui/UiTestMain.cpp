// GUI tests run on Qt's offscreen platform: real widgets, no display, and the program's own
// application object delivering the events.
#include "TsimpleApp.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TsimpleApp application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
