#include "ExpressionDiagnosis.h"
#include "fonction.h"

#include <gtest/gtest.h>

namespace {

bool refused(const char* text)
{
    try {
        fonction(text).evaluate(0.5, 0.25);
        return false;
    } catch (...) {
        return true;
    }
}

// Each text is one the language refuses; the diagnosis names its first failing character.
TEST(ExpressionDiagnosis, NamesTheFirstFailingCharacterAndWhatToWrite)
{
    const struct {
        const char* text;
        std::size_t position;
        const char* reason;
    } cases[] = {
        {"sinh(u)", 0, "the language has no sinh: its names are u, v and the functions sin, cos, tg, arcsin, "
                       "arccos, arctg, ln, exp and sqrt"},
        {"u*tan(v)", 2, "the language has no tan: write tg(u)"},
        {"2*pi*u", 2, "the language has no pi: write 3.14159"},
        {"-u", 0, "a sign belongs to numbers only: write 0-u"},
        {"-(u+v)", 0, "a sign belongs to numbers only: write 0-u"},
        {"2*-u", 2, "a sign belongs to numbers only: write 0-u"},
        {"u + v", 1, "a blank is not allowed in an expression: remove it"},
        {"u\nv", 1, "a blank is not allowed in an expression: remove it"},
        {"sin(u))", 6, "this parenthesis closes nothing"},
        {"u(v)", 1, "an operator is missing before this parenthesis: write u*(v)"},
        {"2u", 1, "an operator is missing before u"},
        {"u**w", 3, "the language has no w: its names are u, v and the functions sin, cos, tg, arcsin, arccos, "
                    "arctg, ln, exp and sqrt"},
        {"1.2.3*u", 0, "a number written wrongly: write numbers as 12, 1.5 or 2E3"},
        {"u*1e+2", 2, "a number written wrongly: an exponent takes no sign here, write 1E2 or 0.01"},
        {"2(u)", 1, "a number takes no parentheses: write 2*(u)"},
        {"w", 0, "the language has no w: its names are u, v and the functions sin, cos, tg, arcsin, arccos, "
                 "arctg, ln, exp and sqrt"},
        {"sin u", 0, "sin needs its argument in parentheses: sin(u)"},
        {"u,v", 1, "the character ',' has no meaning in an expression"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(refused(c.text)) << c.text;
        const ExpressionDiagnosis d = diagnoseExpression(c.text);
        EXPECT_EQ(d.position, c.position) << c.text;
        EXPECT_EQ(d.reason, c.reason) << c.text;
    }
}

}  // namespace
