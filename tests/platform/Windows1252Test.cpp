#include "Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, ConvertsToUtf8)
{
    EXPECT_EQ(windows1252ToUtf8(" Fonction non \xE9valuable "), " Fonction non \xC3\xA9valuable ");
    EXPECT_EQ(windows1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(windows1252ToUtf8("\x81"), "\xEF\xBF\xBD");
    EXPECT_EQ(windows1252ToUtf8("plain"), "plain");
}
