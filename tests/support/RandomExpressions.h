// Texts for property tests: expressions from the grammar with literals of at most six
// significant digits (which survive printing exactly), with now and then something malformed.
#pragma once

#include <initializer_list>
#include <random>
#include <string>

class RandomExpressions {
public:
    explicit RandomExpressions(unsigned seed) : random(seed) {}

    std::string next() { return expression(0); }

    // Any characters the grammar cares about, in any order.
    std::string soup()
    {
        static const char kAlphabet[] = "uv0123456789.E-+*/^(),e sincotgrqlxp";
        std::string text;
        const int length = pick(0, 24);
        for (int i = 0; i < length; ++i)
            text += kAlphabet[pick(0, sizeof kAlphabet - 2)];
        return text;
    }

private:
    std::mt19937 random;

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::string literal()
    {
        static const char* const kLiterals[] = {"0", "1", "2", "3", "0.5", "-2", "-7", "10", "0.0001", "1E-05",
                                                "1.5E+06", "3.14159", "-0.25", "1000000", "2E5", ".5", "-0"};
        return kLiterals[pick(0, sizeof kLiterals / sizeof kLiterals[0] - 1)];
    }

    // Appends rather than operator+ chains, which trip a false -Wrestrict in g++ 12 at -O3.
    static std::string join(std::initializer_list<std::string> parts)
    {
        std::string text;
        for (const std::string& part : parts)
            text += part;
        return text;
    }

    std::string expression(int depth)
    {
        const int choice = depth > 5 ? pick(0, 2) : pick(0, 9);
        switch (choice) {
        case 0: return "u";
        case 1: return "v";
        case 2: return literal();
        case 3: case 4: case 5: {
            static const char* const kOperators[] = {"+", "-", "*", "/", "^"};
            return join({expression(depth + 1), kOperators[pick(0, 4)], expression(depth + 1)});
        }
        case 6: {
            static const char* const kFunctions[] = {"cos", "sin", "tg", "arctg", "arcsin", "arccos",
                                                     "ln", "exp", "sqrt", "sin", "exp", "foo"};
            return join({kFunctions[pick(0, 11)], "(", expression(depth + 1), ")"});
        }
        case 7: case 8: return join({"(", expression(depth + 1), ")"});
        default: {
            static const char* const kOdd[] = {"w", "-u", " ", ",", "(", ")", "", "2(u)", "1e"};
            return join({expression(depth + 1), kOdd[pick(0, 8)], expression(depth + 1)});
        }
        }
    }
};
