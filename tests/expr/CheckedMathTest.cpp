#include "CheckedMath.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

// The light model relies on 0^0 failing (0.0 with the flag), not giving 1.
TEST(CheckedMath, ZeroToThePowerZeroIsZeroWithTheFlag)
{
    mathErrorFlag = 0;
    EXPECT_EQ(checkedPow(0.0, 0.0), 0.0);
    EXPECT_EQ(mathErrorFlag, 1);
}

TEST(CheckedMath, SuccessfulCallsLeaveARaisedFlagRaised)
{
    mathErrorFlag = 1;
    EXPECT_EQ(checkedSqrt(4.0), 2.0);
    EXPECT_EQ(checkedPow(0.5, 0.0), 1.0);
    EXPECT_EQ(checkedCos(0.0), 1.0);
    EXPECT_EQ(mathErrorFlag, 1);
}

TEST(CheckedMath, NotANumberPassesWithoutTheFlagWhereNoErrorIsDefined)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    mathErrorFlag = 0;
    EXPECT_TRUE(std::isnan(checkedSqrt(nan)));
    EXPECT_TRUE(std::isnan(checkedLog(nan)));
    EXPECT_TRUE(std::isnan(checkedExp(nan)));
    EXPECT_TRUE(std::isnan(checkedAtan(nan)));
    EXPECT_EQ(mathErrorFlag, 0);
    for (double (*f)(double) : {checkedSin, checkedCos, checkedTan, checkedAsin, checkedAcos}) {
        mathErrorFlag = 0;
        EXPECT_EQ(f(nan), 0.0);
        EXPECT_EQ(mathErrorFlag, 1);
    }
    mathErrorFlag = 0;
    EXPECT_EQ(checkedPow(nan, 1.0), 0.0);
    EXPECT_EQ(mathErrorFlag, 1);
}

}  // namespace
