/*
 * Checks how a surface turns points by its three angles: which angles setAngles replaces, what
 * rotatePoint returns for known input, and how its float arithmetic rounds. The tests build their
 * own 2 by 2 surface, so no angle carries over from one to the next.
 */
#include "DSurfaceParam.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Rotation, MinusOneKeepsAnAngleButStillInvalidatesTheFaces)
{
    DSurfaceParam s(2, 2);
    // Set by hand so that the 0 expected below can only come from setAngles.
    s.facesValid = 1;
    s.setAngles(-1.0f, -1.0f, -1.0f);
    EXPECT_EQ(s.angleX, 0.5235988f);
    EXPECT_EQ(s.angleY, 0.7853982f);
    EXPECT_EQ(s.angleZ, 0.2094395f);
    EXPECT_EQ(s.facesValid, 0);

    s.setAngles(1.0f, -1.0f, 2.0f);
    EXPECT_EQ(s.angleX, 1.0f);
    EXPECT_EQ(s.angleY, 0.7853982f);
    EXPECT_EQ(s.angleZ, 2.0f);
    EXPECT_EQ(s.cosX, static_cast<float>(std::cos(1.0)));
    EXPECT_EQ(s.sinZ, static_cast<float>(std::sin(2.0)));
}

TEST(Rotation, ZeroAnglesAreTheIdentity)
{
    DSurfaceParam s(2, 2);
    s.setAngles(0.0f, 0.0f, 0.0f);
    const DVertex p = s.rotatePoint({1.5f, -2.25f, 7.0f});
    EXPECT_EQ(p.x, 1.5f);
    EXPECT_EQ(p.y, -2.25f);
    EXPECT_EQ(p.z, 7.0f);
}

TEST(Rotation, DefaultAnglesTurnTheUnitVectors)
{
    // With no setAngles call the constructor's angles apply. For (1, 0, 0) the first turn leaves y
    // and z at 0, so x is cosX * cosZ = 0.8660 * 0.9781 = 0.8471 and y is sinX = 0.5.
    DSurfaceParam s(2, 2);
    const struct {
        DVertex in, out;
    } cases[] = {
        {{1, 0, 0}, {0.8471f, 0.5000f, 0.1801f}},
        {{0, 1, 0}, {-0.4928f, 0.6124f, 0.6181f}},
        {{0, 0, 1}, {0.1988f, -0.6124f, 0.7652f}},
    };
    for (const auto& c : cases) {
        const DVertex p = s.rotatePoint(c.in);
        EXPECT_NEAR(p.x, c.out.x, 5e-5);
        EXPECT_NEAR(p.y, c.out.y, 5e-5);
        EXPECT_NEAR(p.z, c.out.z, 5e-5);
    }
}

// The three plane rotations round to float after every product and sum, in their order.
TEST(Rotation, RoundsAtEveryStepInFloat)
{
    DSurfaceParam s(2, 2);
    const DVertex in{3.7f, -1.3f, 2.9f};
    const float y1 = in.y * s.cosY - in.z * s.sinY;
    const float z1 = in.y * s.sinY + in.z * s.cosY;
    const float x2 = in.x * s.cosX - y1 * s.sinX;
    const DVertex p = s.rotatePoint(in);
    EXPECT_EQ(p.x, x2 * s.cosZ - z1 * s.sinZ);
    EXPECT_EQ(p.y, in.x * s.sinX + y1 * s.cosX);
    EXPECT_EQ(p.z, x2 * s.sinZ + z1 * s.cosZ);
    // the expanded product form is not the same rounding
    const double expanded = static_cast<double>(in.x) * s.cosX - static_cast<double>(in.y) * s.sinX * s.cosY +
                            static_cast<double>(in.z) * s.sinX * s.sinY;
    EXPECT_NEAR(x2, expanded, 1e-5);
}

}  // namespace
