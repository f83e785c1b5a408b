#include "TreeText.h"

#include <gtest/gtest.h>

namespace {

struct TreeCase {
    const char* text;
    const char* tree;
};

const TreeCase kTrees[] = {
    // the default surface
    {"u*sin(v)", "MUL(u,CALL(sin,v))"},
    {"u*cos(v)", "MUL(u,CALL(cos,v))"},
    {"-7*sin(u+0.0001)/(u+0.0001)", "MUL(-7,DIV(CALL(sin,ADD(u,1e-04)),ADD(u,1e-04)))"},
    // priorities and grouping: '+' before '-', '*' before '/', '^' left-associative
    {"a-b-c", "SUB(SUB(a,b),c)"},
    {"a^b^c", "POW(POW(a,b),c)"},
    {"(u+v)*2", "MUL(ADD(u,v),2)"},
    {"sqrt(sin(u))", "CALL(sqrt,CALL(sin,u))"},
    {"a-b+c", "ADD(SUB(a,b),c)"},
    {"a+b-c", "ADD(a,SUB(b,c))"},
    {"a/b*c", "MUL(DIV(a,b),c)"},
    {"a*b/c", "MUL(a,DIV(b,c))"},
    {"u/v/w", "DIV(DIV(u,v),w)"},
    {"((u))", "u"},
    // signs belong to literals only
    {"u--2", "SUB(u,-2)"},
    {"u+-2", "ADD(u,-2)"},
    {"2^-1", "POW(2,-1)"},
    {"-2^2", "POW(-2,2)"},
    {"2*-3", "MUL(2,-3)"},
    {"-u", "'-u'"},
    {"2*-u", "MUL(2,'-u')"},
    {"sin(-u)", "CALL(sin,'-u')"},
    {"-(u)", "CALL('-',u)"},
    {"-sin(u)", "CALL('-sin',u)"},
    // literals and their exponent signs
    {"1E-5", "1e-05"},
    {"1e-5", "SUB('1e',5)"},
    {"1.5E+06", "1500000"},
    {"2E5", "2e+05"},
    {".5", "0.5"},
    {"2E", "'2E'"},
    {"1.5E", "'1.5E'"},
    {"1E999", "inf"},
    // blanks are not skipped; leading blanks of a number are
    {"u + v", "ADD('u ',' v')"},
    {" 2", "2"},
    {"2 ", "'2 '"},
    // empty operands are 0
    {"", "0"},
    {"()", "0"},
    {"u*", "MUL(u,0)"},
    {"+u", "ADD(0,u)"},
    {"sin()", "CALL(sin,0)"},
    // unbalanced parentheses go unnoticed
    {"sin(u", "CALL(sin,0)"},
    {"(u+v", "ADD(u,0)"},
    {"(u)v", "'u)'"},
    {"2(u)", "CALL(2,u)"},
    {"Sin(u)", "CALL(Sin,u)"},
    // a ',' at depth 0 keeps its own text as a name
    {"u,v", "'u,v'"},
    {"sin(u,v)+1", "ADD(CALL(sin,'u,v'),1)"},
    {"1/(u,v)", "DIV(1,'(u,v)')"},
};

TEST(Parse, BuildsTheTreesOfTheGrammar)
{
    for (const TreeCase& c : kTrees)
        EXPECT_EQ(describe(c.text), c.tree) << "text: \"" << c.text << "\"";
}

TEST(Parse, GuardedAccessorsRefuseTheWrongKind)
{
    const fonction number("2");
    EXPECT_THROW(number.left(), fonction::BAD_NODE_TYPE);
    EXPECT_THROW(number.right(), fonction::BAD_NODE_TYPE);
    EXPECT_THROW(number.text(), fonction::BAD_NODE_TYPE);
    EXPECT_EQ(number.value(), 2.0);

    const fonction name("w");
    EXPECT_THROW(name.left(), fonction::BAD_NODE_TYPE);
    EXPECT_THROW(name.value(), fonction::BAD_NODE_TYPE);
    EXPECT_STREQ(name.text(), "w");

    const fonction sum("u+1");
    EXPECT_THROW(sum.text(), fonction::BAD_NODE_TYPE);
    EXPECT_THROW(sum.value(), fonction::BAD_NODE_TYPE);
    EXPECT_EQ(sum.left().getKind(), fonction::NAME);
    EXPECT_EQ(sum.right().getKind(), fonction::NUMBER);
}

TEST(Parse, KeepsTheKindCodes)
{
    const struct {
        const char* text;
        int kind;
    } codes[] = {{"u+v", 0}, {"u-v", 1}, {"u/v", 2}, {"u*v", 3}, {"u^v", 4}, {"f(u)", 5}, {"u", 6}, {"1", 7}};
    for (const auto& c : codes)
        EXPECT_EQ(fonction(c.text).getKind(), c.kind) << c.text;
}

// Nesting beyond what the stack can take: one name holding the whole text, which fails at
// evaluation and prints back unchanged; below the limit the tree is built as usual.
TEST(Parse, TooDeepNestingBecomesOneFailingName)
{
    const auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const std::string deepTexts[] = {
        repeat("sin(", 5000) + "u" + repeat(")", 5000),
        repeat("u^(", 3000) + "u" + repeat(")", 3000),
        "u" + repeat("+u", 3000),
        repeat("sin(", 20000),
        repeat("(", 5000) + "u" + repeat(")", 5000),
        repeat("(", 100000) + "u",
    };
    for (const std::string& text : deepTexts) {
        const fonction tree(text.c_str());
        EXPECT_THROW(tree.evaluate(1.0, 1.0), fonction::NON_EVALUABLE) << text.substr(0, 20);
        EXPECT_EQ(tree.print(), text);
        EXPECT_TRUE(tree.nestedTooDeep());
    }
    // Within the limit: groups are unwrapped, each taking one character from the end as its
    // ')', so unclosed ones leave nothing (0).
    const std::string groups = repeat("(", 500) + "u" + repeat(")", 500);
    EXPECT_EQ(fonction(groups.c_str()).evaluate(3.0, 0.0), 3.0);
    const std::string unclosed = repeat("(", 500) + "u";
    EXPECT_EQ(fonction(unclosed.c_str()).print(), "0");

    const std::string chain = "u" + repeat("+u", 500);
    EXPECT_EQ(fonction(chain.c_str()).evaluate(2.0, 0.0), 1002.0);
    EXPECT_FALSE(fonction(chain.c_str()).nestedTooDeep());
    // The limit exactly: 1000 levels below the root pass, 1001 do not.
    EXPECT_FALSE(fonction((repeat("(", 1000) + "u" + repeat(")", 1000)).c_str()).nestedTooDeep());
    EXPECT_TRUE(fonction((repeat("(", 1001) + "u" + repeat(")", 1001)).c_str()).nestedTooDeep());
}

}  // namespace
