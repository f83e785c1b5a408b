// The numbers' texts where the C++ library has no floating-point to_chars (the page's): this
// program's NumberText is built that way, and every text must be the one to_chars writes.
#include "NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// Doubles of every kind: any bit pattern, decimals, whole numbers large and small.
double sample(std::mt19937_64& random, int i)
{
    const std::uint64_t bits = random();
    switch (i % 3) {
    case 0:
        return std::bit_cast<double>(bits);
    case 1:
        return static_cast<double>(static_cast<std::int64_t>(bits >> 40)) / 1000.0;
    default:
        return std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 200) - 150);
    }
}

TEST(PrintfNumberText, TheTextsAreThoseOfToChars)
{
    std::mt19937_64 random(3);
    int wrong = 0;
    for (int i = 0; i < 100000 && wrong < 5; ++i) {
        const double d = sample(random, i);
        if (!std::isfinite(d))
            continue;
        char expected[64], got[64];
        const auto compare = [&](auto value, const char* kind) {
            const std::string a(expected, std::to_chars(expected, expected + sizeof expected, value).ptr);
            const std::string b(got, shortestChars(got, got + sizeof got, value));
            if (a != b)
                ADD_FAILURE() << kind << " " << a << " written " << b << (++wrong, "");
        };
        compare(d, "double");
        if (std::isfinite(static_cast<float>(d)))
            compare(static_cast<float>(d), "float");
        const std::string general(expected,
                                  std::to_chars(expected, expected + sizeof expected, d, std::chars_format::general, 6).ptr);
        if (formatLowerG(d) != general)
            ADD_FAILURE() << "%g " << general << " written " << formatLowerG(d) << (++wrong, "");
    }
}

}  // namespace
