#include "DSurfaceMorph.h"
#include "DSurfaceParam.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A morph from the default surface (u in [0, 12]) to a second one on u in [-1, 1].
struct MorphFixture : ::testing::Test {
    DSurfaceParam source{8, 8};
    DSurfaceParam dest{8, 8};
    DSurfaceMorph morph{8, 8};

    void SetUp() override
    {
        dest.exprX = std::make_unique<fonction>("u");
        dest.exprY = std::make_unique<fonction>("v*2");
        dest.exprZ = std::make_unique<fonction>("u*v");
        dest.uMin = -1.0f;
        dest.uMax = 1.0f;
        dest.vMin = 0.0f;
        dest.vMax = 3.0f;
        morph.copyFrom(source);
        morph.setDestination(dest);
    }

    void expectVertices(DSurface& expected)
    {
        expected.fillVertices();
        for (int k = 0; k < 81; ++k) {
            EXPECT_EQ(morph.vertices[k].x, expected.vertices[k].x) << k;
            EXPECT_EQ(morph.vertices[k].y, expected.vertices[k].y) << k;
            EXPECT_EQ(morph.vertices[k].z, expected.vertices[k].z) << k;
        }
    }
};

TEST_F(MorphFixture, FactorOneIsTheSourceAndZeroTheDestination)
{
    morph.morphFactor = 1.0f;
    morph.fillVertices();
    EXPECT_EQ(morph.verticesValid, 1);
    expectVertices(source);
    morph.morphFactor = 0.0f;
    morph.fillVertices();
    expectVertices(dest);
}

TEST_F(MorphFixture, ColumnsAreMatchedCornerToCorner)
{
    morph.morphFactor = 0.5f;
    morph.fillVertices();
    // column j mixes u = j * 12/8 with u' = -1 + j * 2/8, row 0 (v = -pi, v' = 0)
    for (int j = 0; j <= 8; ++j) {
        const double u = j * 1.5, uPrime = -1 + j * 0.25;
        const double sourceX = u * std::sin(-3.1415927f);
        EXPECT_NEAR(morph.vertices[j].x, 0.5 * sourceX + 0.5 * uPrime, 1e-5) << j;
    }
}

TEST_F(MorphFixture, TwoEqualSurfacesGiveTheSameVerticesForAnyFactor)
{
    morph.setDestination(source);
    source.fillVertices();
    for (int i = 0; i <= 35; ++i) {
        morph.morphFactor = static_cast<float>((35 - i) / 35.0);
        morph.fillVertices();
        for (int k = 0; k < 81; ++k)
            EXPECT_NEAR(morph.vertices[k].x, source.vertices[k].x, 1e-5);
    }
}

TEST_F(MorphFixture, AFailingDestinationPointIsTheOriginThere)
{
    morph.destExprZ = std::make_unique<fonction>("sqrt(0-1)");
    morph.morphFactor = 0.25f;
    morph.fillVertices();
    source.fillVertices();
    for (int k = 0; k < 81; ++k)
        EXPECT_EQ(morph.vertices[k].x, static_cast<float>(0.25f * source.vertices[k].x));
}

TEST(CopyFrom, CopiesDefinitionAndAppearanceAndKeepsTheRest)
{
    DSurfaceParam from(16, 16);
    from.exprX = std::make_unique<fonction>("u-(v+1)");
    from.uMin = -2;
    from.vMax = 5;
    from.setAngles(0.1f, 0.2f, 0.3f);
    from.eyeDistance = 55;
    from.backRed = 1;
    from.surfBlue = 2;
    from.ambient = 40;
    from.diffuse = 215;
    from.reflexionRate = 100;
    from.reflexionPower = 8;
    from.lightX = 0.7f;
    from.previewWire = 0;
    from.xMin = -3;

    DSurfaceParam to(4, 4);
    to.verticesValid = 1;
    to.facesValid = 1;
    to.copyFrom(from);
    EXPECT_EQ(to.exprX->print(), "u-(v+1)");
    EXPECT_NE(to.exprX.get(), from.exprX.get());
    EXPECT_EQ(to.uMin, -2.0f);
    EXPECT_EQ(to.vMax, 5.0f);
    EXPECT_EQ(to.angleY, 0.2f);
    EXPECT_EQ(to.cosZ, from.cosZ);
    EXPECT_EQ(to.eyeDistance, 55);
    EXPECT_EQ(to.backRed, 1);
    EXPECT_EQ(to.surfBlue, 2);
    EXPECT_EQ(to.ambient, 40);
    EXPECT_EQ(to.diffuse, 215);
    EXPECT_EQ(to.reflexionRate, 100);
    EXPECT_EQ(to.reflexionPower, 8);
    EXPECT_EQ(to.verticesValid, 0);
    EXPECT_EQ(to.facesValid, 0);
    // kept: grid, light position, preview settings, projection window
    EXPECT_EQ(to.nu, 4);
    EXPECT_EQ(to.lightX, -0.5f);
    EXPECT_EQ(to.previewWire, 1);
    EXPECT_EQ(to.xMin, -14.0f);

    from.angleY = -1.0f;
    to.setAngles(0.0f, 0.9f, 0.0f);
    to.copyFrom(from);
    EXPECT_EQ(to.angleY, 0.9f) << "an angle of exactly -1 is left as it was";
}

}  // namespace
