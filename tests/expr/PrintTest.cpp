#include "RandomExpressions.h"
#include "TreeText.h"

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

struct PrintCase {
    const char* text;
    const char* printed;
};

const PrintCase kPrints[] = {
    {"u*sin(v)", "u*sin(v)"},
    {"u*cos(v)", "u*cos(v)"},
    {"-7*sin(u+0.0001)/(u+0.0001)", "-7*sin(u+0.0001)/(u+0.0001)"},
    {"u-v-1", "(u-v)-1"},
    {"u/v/2", "(u/v)/2"},
    {"2^3^2", "(2^3)^2"},
    {"u-(v+1)", "u-(v+1)"},
    {"u-(v-1)", "u-(v-1)"},
    {"sin(u)^2", "(sin(u))^2"},
    {"u/sqrt(v)", "u/(sqrt(v))"},
    {"a/b*c", "a/b*c"},
    {"a*b/c", "a*b/c"},
    {"u^-1", "u^-1"},
    {"u--2", "u--2"},
    {"u*-7", "u*-7"},
    {"3.14159265", "3.14159"},
    {"0.00001", "1E-05"},
    {"1500000", "1.5E+06"},
    {"1000000", "1E+06"},
    {"100000", "100000"},
    {"0.0001", "0.0001"},
    {"-0", "-0"},
    {"(u+v)*2", "(u+v)*2"},
    {"((u))", "u"},
    {"", "0"},
    {"u*", "u*0"},
    {"sin(u", "sin(0)"},
    // groupings the parser keeps apart must stay apart in print
    {"u+(v+1)", "u+(v+1)"},
    {"u*(v*2)", "u*(v*2)"},
    {"(u*v)/2", "(u*v)/2"},
    {"(u+v)+1", "u+v+1"},
    {"(u*v)*2", "u*v*2"},
    // infinities read back as infinities
    {"1E999", "1E+999"},
    {"-1E999", "-1E+999"},
    {"u-1E999", "u-1E+999"},
    // texts that cannot be evaluated keep their own text where the printed form would differ
    {"u,v", "u,v"},
    {"sin(u,v)+1", "sin(u,v)+1"},
    {"(u,v)", "(u,v)"},
    {"u + v", "u + v"},
    {"-u", "-u"},
    {"u)(v+w", "u)(v+w"},
};

TEST(Print, WritesTheTextByRule)
{
    for (const PrintCase& c : kPrints)
        EXPECT_EQ(fonction(c.text).print(), c.printed) << "text: \"" << c.text << "\"";
}

TEST(Print, InfinityReadsBackAsTheSameInfinity)
{
    const fonction positive(fonction("1E999").print().c_str());
    EXPECT_EQ(positive.value(), HUGE_VAL);
    const fonction negative(fonction("0-1E999*u").print().c_str());
    EXPECT_EQ(negative.evaluate(1, 0), -HUGE_VAL);
}

// Numbers lose digits once; from then on print and parse are a fixed point.
TEST(Print, NumbersSettleAfterOnePrint)
{
    const fonction once("3.14159265*u");
    EXPECT_EQ(once.print(), "3.14159*u");
    const fonction twice(once.print().c_str());
    EXPECT_EQ(twice.evaluate(1, 0), 3.14159);
    EXPECT_EQ(twice.print(), "3.14159*u");
}

TEST(Print, LongExpressionsPrintWhole)
{
    std::string text = "u";
    for (int i = 0; i < 400; ++i)
        text += "*sin(v)";
    const std::string printed = fonction(text.c_str()).print();
    EXPECT_EQ(printed, text);
    EXPECT_GT(printed.size(), 2000u);
}

bool sameValue(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// For every tree: print, parse, print again gives the same text, and the second tree has the
// value of the first (or fails as it does).
TEST(Print, RoundTripKeepsTextAndValue)
{
    RandomExpressions texts(11);
    const double points[][2] = {{0, 0}, {1.5, -2}, {-3.25, 0.5}, {7, 1e-3}};
    for (int i = 0; i < 20000; ++i) {
        const bool grammar = i % 3 != 2;
        const std::string text = grammar ? texts.next() : texts.soup();
        const fonction first(text.c_str());
        const std::string printed = first.print();
        const fonction second(printed.c_str());
        ASSERT_EQ(second.print(), printed) << "text: \"" << text << "\"";
        for (const auto& p : points) {
            const double a = first.evaluateAt(p[0], p[1]);
            const int flagA = mathErrorFlag;
            const double b = second.evaluateAt(p[0], p[1]);
            const int flagB = mathErrorFlag;
            bool failsA = false, failsB = false;
            try { first.evaluate(p[0], p[1]); } catch (...) { failsA = true; }
            try { second.evaluate(p[0], p[1]); } catch (...) { failsB = true; }
            ASSERT_EQ(failsA, failsB) << "text: \"" << text << "\" printed \"" << printed << "\"";
            if (grammar && !failsA) {
                ASSERT_EQ(flagA, flagB) << text;
                ASSERT_TRUE(sameValue(a, b)) << "text: \"" << text << "\" printed \"" << printed << "\": " << a
                                             << " vs " << b;
            }
        }
    }
}

// Printed exactly, a tree that can be evaluated reads back as the very same tree: every number
// to the last digit, the copy and the original alike.
TEST(Print, PrintedExactlyATreeReadsBackAsItself)
{
    RandomExpressions texts(23);
    for (int i = 0; i < 20000; ++i) {
        std::string text = texts.next();
        // Constants with more digits than the six the plain print keeps.
        for (std::size_t at = text.find("3.14159"); at != std::string::npos; at = text.find("3.14159", at + 1))
            text.replace(at, 7, "3.141592653589793");
        const fonction first(text.c_str());
        try {
            first.evaluate(0.5, 0.25);
        } catch (...) {
            continue;  // a text that cannot be evaluated is kept as it was typed
        }
        const std::string exact = first.printExactly();
        ASSERT_EQ(describe(fonction(exact.c_str())), describe(first)) << text << " printed " << exact;
        ASSERT_EQ(describe(*first.copy()), describe(first)) << text;
    }
    EXPECT_EQ(fonction("2*sin(6.28318530717959*u)+1E+20*v").printExactly(), "2*sin(6.28318530717959*u)+1E+20*v");
}

}  // namespace

// Texts the fuzzer found whose printed form read back otherwise: one nests deeper once printed
// than the limit allows, so it counts as too deep, and its printed text reads back alike.
TEST(Print, EveryFuzzFindingPrintsToATextThatReadsBackAlike)
{
    int findings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_FUZZ_CORPUS_DIR "/expression")) {
        if (entry.path().filename().string().rfind("finding-", 0) != 0)
            continue;
        ++findings;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const fonction first(text.c_str());
        const fonction second(first.print().c_str());
        EXPECT_EQ(second.print(), first.print()) << entry.path();
        EXPECT_EQ(second.nestedTooDeep(), first.nestedTooDeep()) << entry.path();
        EXPECT_EQ(second.getKind(), first.getKind()) << entry.path();
    }
    EXPECT_GT(findings, 0);
}

namespace {

// Under a locale whose decimal point is ',' the language still reads and prints '.'.
TEST(Print, ParsingAndPrintingIgnoreACommaDecimalLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the test locale was not generated";
    const fonction tree("3.5*u");
    EXPECT_EQ(tree.evaluate(2, 0), 7.0);
    EXPECT_EQ(tree.print(), "3.5*u");
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
