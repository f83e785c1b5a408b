#include "NumberText.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(NumberText, FormatsLikePercentG)
{
    const struct {
        double value;
        const char* upper;
        const char* lower;
    } cases[] = {
        {3.14159265, "3.14159", "3.14159"},  {0.00001, "1E-05", "1e-05"},    {1500000, "1.5E+06", "1.5e+06"},
        {1000000, "1E+06", "1e+06"},         {100000, "100000", "100000"},   {0.0001, "0.0001", "0.0001"},
        {0, "0", "0"},                       {12, "12", "12"},               {-3.1415927f, "-3.14159", "-3.14159"},
        {123456789, "1.23457E+08", "1.23457e+08"}, {1e-300, "1E-300", "1e-300"}, {-0.5, "-0.5", "-0.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatUpperG(c.value), c.upper);
        EXPECT_EQ(formatLowerG(c.value), c.lower);
    }
    EXPECT_EQ(formatInt(-100), "-100");
}

TEST(NumberText, ReadsTheLongestDecimalPrefix)
{
    const struct {
        const char* text;
        std::size_t length;
        double value;
    } cases[] = {
        {"-7", 2, -7},     {"+3", 2, 3},      {".5", 2, 0.5},   {"2E5", 3, 2e5},   {"1e5", 3, 1e5},
        {"1E-5", 4, 1e-5}, {"2E", 1, 2},      {"1.5E", 3, 1.5}, {"  4", 3, 4},     {"4 ", 1, 4},
        {"5.", 2, 5},      {"1E+06", 5, 1e6}, {"1-2", 1, 1},    {"0x10", 1, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(readDecimal(c.text, &value), c.length) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    double value = 0;
    for (const char* none : {"", ".", "-", "E", "inf", "nan", " ", "+"})
        EXPECT_EQ(readDecimal(none, &value), 0u) << none;
    EXPECT_EQ(readDecimal("1E999", &value), 5u);
    EXPECT_EQ(value, HUGE_VAL);
}

TEST(NumberText, AtofAndAtolReadLikeTheCLibrary)
{
    EXPECT_EQ(parseAtof("1-2"), 1.0);
    EXPECT_EQ(parseAtof("E"), 0.0);
    EXPECT_EQ(parseAtof("-"), 0.0);
    EXPECT_EQ(parseAtof(""), 0.0);
    EXPECT_EQ(parseAtof("-3.14159"), -3.14159);
    EXPECT_EQ(parseAtol("12abc"), 12);
    EXPECT_EQ(parseAtol("  -5"), -5);
    EXPECT_EQ(parseAtol("+7"), 7);
    EXPECT_EQ(parseAtol("abc"), 0);
    EXPECT_EQ(parseAtol("7.9"), 7);
    EXPECT_EQ(parseAtol("99999999999999999999"), LONG_MAX);
    EXPECT_EQ(parseAtol("-99999999999999999999"), LONG_MIN);
    EXPECT_EQ(parseAtol("-9223372036854775808"), LONG_MIN);
}

// Under a locale whose decimal point is ',' every conversion still uses '.'.
TEST(NumberText, IgnoresACommaDecimalLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the test locale was not generated";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(formatUpperG(3.5), "3.5");
    EXPECT_EQ(formatLowerG(-3.14159265), "-3.14159");
    EXPECT_EQ(parseAtof("3.25"), 3.25);
    EXPECT_EQ(formatFixed(-0.0078125, 8), "-0.00781250");
    EXPECT_EQ(formatFixed(136.5, 0), "136");
    EXPECT_EQ(formatShortest(-0.00390625), "-0.00390625");
    EXPECT_EQ(formatShortestFloat(0.1f), "0.1");
    float f = 0;
    EXPECT_TRUE(parseWholeFloat("2.5", &f));
    EXPECT_EQ(f, 2.5f);
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
