#include "RandomExpressions.h"
#include "TreeText.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const double kInf = HUGE_VAL;

struct ValueCase {
    const char* text;
    double u, v;
    double value;
    int flag;
};

const ValueCase kValues[] = {
    {"u*sin(v)", 2, 0.5, 2 * std::sin(0.5), 0},
    {"-7*sin(u+0.0001)/(u+0.0001)", 0, 0, -7 * (std::sin(0.0001) / 0.0001), 0},
    {"u-v-1", 5, 2, 2, 0},
    {"u/v/2", 8, 2, 2, 0},
    {"2^3^2", 0, 0, 64, 0},
    {"(2^3)^2", 0, 0, 64, 0},
    {"2^-1", 0, 0, 0.5, 0},
    {"-2^2", 0, 0, 4, 0},
    {"u--2", 1, 0, 3, 0},
    {"", 0, 0, 0, 0},
    {"()", 0, 0, 0, 0},
    {"sin()", 0, 0, 0, 0},
    {"(u+v", 3, 4, 3, 0},
    {"sin(u", 3, 0, 0, 0},
    // math errors: 0.0 and the flag
    {"sqrt(0-1)", 0, 0, 0, 1},
    {"sqrt(0)", 0, 0, 0, 0},
    {"ln(0)", 0, 0, 0, 1},
    {"ln(-0)", 0, 0, 0, 1},
    {"ln(0-1)", 0, 0, 0, 1},
    {"ln(1E999)", 0, 0, 0, 1},
    {"arcsin(2)", 0, 0, 0, 1},
    {"arccos(0-1.5)", 0, 0, 0, 1},
    {"arccos(1)", 0, 0, 0, 0},
    {"arcsin(0-1)", 0, 0, -std::asin(1.0), 0},
    {"exp(710)", 0, 0, 0, 1},
    {"exp(709.7822265625)", 0, 0, 0, 1},
    {"exp(709.78)", 0, 0, std::exp(709.78), 0},
    {"exp(-710)", 0, 0, 0, 1},
    {"exp(-708.39599609375)", 0, 0, 0, 1},
    {"exp(-700)", 0, 0, std::exp(-700.0), 0},
    {"sin(1E16)", 0, 0, 0, 1},
    {"cos(9007199254740992)", 0, 0, 0, 1},
    {"sin(9007199254740991)", 0, 0, std::sin(9007199254740991.0), 0},
    {"tg(1E999)", 0, 0, 0, 1},
    {"arctg(1E999)", 0, 0, std::atan(kInf), 0},
    // powers
    {"0^0", 0, 0, 0, 1},
    {"0^(0-1)", 0, 0, 0, 1},
    {"0^2", 0, 0, 0, 0},
    {"(0-8)^(1/3)", 0, 0, 0, 1},
    {"(0-2)^3", 0, 0, -8, 0},
    {"(0-2)^0.5", 0, 0, 0, 1},
    {"3^20", 0, 0, 3486784401.0, 0},
    {"1.5^(0-2)", 0, 0, 1 / 2.25, 0},
    {"5^0", 0, 0, 1, 0},
    {"2^1023", 0, 0, std::ldexp(1.0, 1023), 0},
    {"2^1024", 0, 0, 0, 1},
    {"2^-1074", 0, 0, 0, 1},
    {"10^308", 0, 0, 1e308, 0},
    {"10^309", 0, 0, 0, 1},
    {"(0-2)^5000", 0, 0, 0, 1},
    {"1.0001^5000", 0, 0, std::pow(1.0001, 5000.0), 0},
    {"(0-1.0001)^5001", 0, 0, std::pow(-1.0001, 5001.0), 0},
    {"1E999^0", 0, 0, 0, 1},
    {"(0-1)^1E999", 0, 0, 0, 1},
    {"2^1.5", 0, 0, std::pow(2.0, 1.5), 0},
    // plain arithmetic never raises the flag
    {"1/0", 0, 0, kInf, 0},
    {"1/u", 0, 0, kInf, 0},
    {"1E308*10", 0, 0, kInf, 0},
};

bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

TEST(Evaluate, ValuesAndTheMathErrorFlag)
{
    for (const ValueCase& c : kValues) {
        const fonction tree(c.text);
        mathErrorFlag = 1;
        const double value = tree.evaluateAt(c.u, c.v);
        EXPECT_EQ(mathErrorFlag, c.flag) << c.text;
        EXPECT_TRUE(sameDouble(value, c.value)) << c.text << " gave " << value << ", not " << c.value;
    }
}

TEST(Evaluate, ZeroOverZeroIsNotANumberWithoutTheFlag)
{
    mathErrorFlag = 0;
    EXPECT_TRUE(std::isnan(fonction("0/0").evaluateAt(0, 0)));
    EXPECT_EQ(mathErrorFlag, 0);
}

TEST(Evaluate, NegativeZeroPassesThroughTheSquareRoot)
{
    const double root = fonction("sqrt(-0)").evaluateAt(0, 0);
    EXPECT_EQ(mathErrorFlag, 0);
    EXPECT_TRUE(std::signbit(root));
}

TEST(Evaluate, UnevaluableTreesThrowAndRaiseTheFlagThroughEvaluateAt)
{
    const struct {
        const char* text;
        int exception;  // 0 NON_EVALUABLE, 1 BAD_NODE_TYPE
    } cases[] = {
        {"w", 0}, {"foo(u)", 0}, {"-u", 0}, {"2*-u", 0}, {"-(u)", 0}, {"Sin(u)", 0}, {"u + v", 0}, {"U", 0},
        {"1e-5", 0}, {"u,v", 0}, {"(u)v", 0}, {"2(u)", 1}, {"u*2(v)", 1},
    };
    for (const auto& c : cases) {
        const fonction tree(c.text);
        if (c.exception == 0)
            EXPECT_THROW(tree.evaluate(1, 2), fonction::NON_EVALUABLE) << c.text;
        else
            EXPECT_THROW(tree.evaluate(1, 2), fonction::BAD_NODE_TYPE) << c.text;
        mathErrorFlag = 0;
        tree.evaluateAt(1, 2);
        EXPECT_EQ(mathErrorFlag, 1) << c.text;
        fonction("u").evaluateAt(1, 2);
        EXPECT_EQ(mathErrorFlag, 0) << "the next evaluateAt starts with the flag cleared";
    }
}

TEST(Evaluate, UnknownFunctionThrowsBeforeItsArgumentIsEvaluated)
{
    mathErrorFlag = 0;
    EXPECT_THROW(fonction("foo(sqrt(0-1))").evaluate(0, 0), fonction::NON_EVALUABLE);
    EXPECT_EQ(mathErrorFlag, 0);
}

TEST(Evaluate, EvaluateLeavesARaisedFlagAlone)
{
    mathErrorFlag = 1;
    EXPECT_EQ(fonction("u").evaluate(4, 0), 4);
    EXPECT_EQ(mathErrorFlag, 1);
}

TEST(Evaluate, InnerNodesEvaluateOnTheirOwn)
{
    const fonction tree("u*sin(v)");
    EXPECT_EQ(tree.right().evaluate(0, 0.5), std::sin(0.5));
    EXPECT_EQ(tree.left().evaluateAt(3, 0), 3);
}

// The flat form must give exactly what the tree gives: values, flags and failures.
TEST(Evaluate, FlatFormAgreesWithTreeWalk)
{
    RandomExpressions texts(7);
    const double points[][2] = {{0, 0}, {1.5, -2}, {-3.25, 0.5}, {1e-3, 7}, {12, -3.1415927}};
    for (int i = 0; i < 4000; ++i) {
        const std::string text = i % 4 == 3 ? texts.soup() : texts.next();
        const fonction tree(text.c_str());
        for (const auto& p : points) {
            int walkFailure = 0;
            double expected = 0;
            mathErrorFlag = 0;
            try {
                expected = walk(tree, p[0], p[1]);
            } catch (const fonction::NON_EVALUABLE&) {
                walkFailure = 1;
            } catch (const fonction::BAD_NODE_TYPE&) {
                walkFailure = 2;
            }
            const int walkFlag = mathErrorFlag;

            int failure = 0;
            double value = 0;
            mathErrorFlag = 0;
            try {
                value = tree.evaluate(p[0], p[1]);
            } catch (const fonction::NON_EVALUABLE&) {
                failure = 1;
            } catch (const fonction::BAD_NODE_TYPE&) {
                failure = 2;
            }
            ASSERT_EQ(failure, walkFailure) << text;
            if (failure == 0) {
                ASSERT_TRUE(sameDouble(value, expected)) << text;
                ASSERT_EQ(mathErrorFlag, walkFlag) << text;
            }
        }
    }
}

}  // namespace

namespace {

// A grid evaluated at once gives, point for point, the value and the flag of evaluateAt.
TEST(Evaluate, GridEvaluationAgreesWithPointEvaluation)
{
    RandomExpressions texts(13);
    const std::vector<double> us = {0, 0.75, 1.5, 3, 12, -2.5, 1e-9};
    const std::vector<double> vs = {-3.1415927, -1, 0, 0.5, 2, 1e300};
    const int nu = static_cast<int>(us.size()), nv = static_cast<int>(vs.size());
    std::vector<std::string> cases = {"u*sin(v)", "-7*sin(u+0.0001)/(u+0.0001)", "sqrt(u-1)*ln(v)", "u", "v", "3",
                                      "sin(1)*u+cos(v)^2", "sqrt(0-1)+u*v", "exp(v)*u", "(u+v)*(u-v)"};
    for (int i = 0; i < 3000; ++i)
        cases.push_back(i % 3 == 2 ? texts.soup() : texts.next());
    for (const std::string& text : cases) {
        const fonction tree(text.c_str());
        std::vector<float> values(static_cast<std::size_t>(nu * nv), -1.0f);
        std::vector<std::uint8_t> failed(static_cast<std::size_t>(nu * nv), 0);
        {
            const fonction::GridEvaluation grid(tree, us.data(), nu);
            for (int r = 0; r < nv; ++r)
                grid.row(vs[r], values.data() + r * nu, failed.data() + r * nu);
        }
        EXPECT_EQ(mathErrorFlag, 0);
        for (int r = 0; r < nv; ++r) {
            for (int c = 0; c < nu; ++c) {
                const std::size_t k = static_cast<std::size_t>(r) * nu + c;
                const float expected = static_cast<float>(tree.evaluateAt(us[c], vs[r]));
                const int flag = mathErrorFlag;
                ASSERT_EQ(failed[k], flag) << text << " at " << us[c] << "," << vs[r];
                if (flag == 0) {
                    ASSERT_TRUE(std::memcmp(&values[k], &expected, sizeof(float)) == 0 ||
                                (std::isnan(values[k]) && std::isnan(expected)))
                        << text << " at " << us[c] << "," << vs[r];
                }
            }
        }
    }
}

// The flags are added to what failed holds: three coordinates mark one array.
TEST(Evaluate, GridEvaluationKeepsEarlierFailures)
{
    const double us[] = {0, 1}, vs[] = {0};
    float out[2];
    std::uint8_t failed[2] = {1, 0};
    const fonction u("u"), w("w");
    fonction::GridEvaluation(u, us, 2).row(vs[0], out, failed);
    EXPECT_EQ(failed[0], 1);
    EXPECT_EQ(failed[1], 0);
    fonction::GridEvaluation(w, us, 2).row(vs[0], out, failed);
    EXPECT_EQ(failed[1], 1);
    EXPECT_EQ(out[1], 0.0f);
}

}  // namespace
