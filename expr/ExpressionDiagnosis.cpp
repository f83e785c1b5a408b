#include "ExpressionDiagnosis.h"

#include "BuiltInFunctions.h"
#include "ExpressionProgram.h"
#include "NumberText.h"
#include "SpaceEvaluation.h"
#include "fonction.h"

#include <algorithm>

#include <vector>

namespace {

// The variables' words, and the two used in the advice.
struct Words {
    std::vector<std::string> variables;
    std::string list;   // "u and v"
    std::string names;  // "u, v", before the functions
    std::string a, b;  // u, v
};

Words wordsOf(ExpressionVariables variables)
{
    if (variables == ExpressionVariables::xyz)
        return {{"x", "y", "z"}, "x, y and z", "x, y, z", "x", "y"};
    return {{"u", "v"}, "u and v", "u, v", "u", "v"};
}

constexpr char kFunctionList[] = "sin, cos, tg, arcsin, arccos, arctg, ln, exp and sqrt";

// The language's own words for names other languages use.
struct Instead {
    const char* name;
    std::string write;
};

std::vector<Instead> insteadOf(const Words& w)
{
    std::vector<Instead> instead = {
        {"tan", "write tg(" + w.a + ")"},      {"atan", "write arctg(" + w.a + ")"},
        {"arctan", "write arctg(" + w.a + ")"}, {"asin", "write arcsin(" + w.a + ")"},
        {"acos", "write arccos(" + w.a + ")"}, {"log", "write ln(" + w.a + ")"},
        {"pi", "write 3.14159"},               {"PI", "write 3.14159"},
        {"e", "write exp(1)"},                 {"sqr", "write " + w.a + "*" + w.a},
        {"abs", "write sqrt(" + w.a + "*" + w.a + ")"}, {"pow", "write " + w.a + "^" + w.b},
    };
    for (const char* other : {"u", "v", "x", "y", "z", "t"})
        if (std::find(w.variables.begin(), w.variables.end(), other) == w.variables.end())
            instead.push_back({other, "the variables are " + w.list});
    return instead;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string unknownName(const std::string& name, const Words& w)
{
    for (const Instead& i : insteadOf(w))
        if (name == i.name)
            return "the language has no " + name + ": " + i.write;
    return "the language has no " + name + ": its names are " + w.names + " and the functions " + kFunctionList;
}

}  // namespace

ExpressionDiagnosis diagnoseExpression(std::string_view text, ExpressionVariables variables)
{
    const Words w = wordsOf(variables);
    enum class Last { start, value, number, operation, open, function };
    Last last = Last::start;
    std::vector<std::size_t> open;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            return {i, "a blank is not allowed in an expression: remove it"};
        if (c == '(') {
            if (last == Last::number)
                return {i, "a number takes no parentheses: write 2*(" + w.a + ")"};
            if (last == Last::value)
                return {i, "an operator is missing before this parenthesis: write " + w.a + "*(" + w.b + ")"};
            open.push_back(i++);
            last = Last::open;
        } else if (c == ')') {
            if (open.empty())
                return {i, "this parenthesis closes nothing"};
            open.pop_back();
            ++i;
            last = Last::value;
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
            const bool sign = (c == '+' || c == '-') &&
                              (last == Last::start || last == Last::open || last == Last::operation);
            if (sign && i + 1 < text.size() && (isLetter(text[i + 1]) || text[i + 1] == '('))
                return {i, "a sign belongs to numbers only: write 0-" + w.a};
            if (sign) {
                ++i;  // a signed number follows
                continue;
            }
            ++i;
            last = Last::operation;
        } else if (isLetter(c)) {
            const std::size_t start = i;
            while (i < text.size() && (isLetter(text[i]) || isDigit(text[i])))
                ++i;
            const std::string name(text.substr(start, i - start));
            if (last == Last::value || last == Last::number)
                return {start, "an operator is missing before " + name};
            if (std::find(w.variables.begin(), w.variables.end(), name) != w.variables.end()) {
                last = Last::value;
            } else if (builtInIndex(name.c_str()) >= 0) {
                if (i >= text.size() || text[i] != '(')
                    return {start, name + " needs its argument in parentheses: " + name + "(" + w.a + ")"};
                last = Last::function;
            } else {
                return {start, unknownName(name, w)};
            }
        } else if (isDigit(c) || c == '.') {
            const std::size_t start = i;
            while (i < text.size() && (isDigit(text[i]) || text[i] == '.' || text[i] == 'e' || text[i] == 'E'))
                ++i;
            const std::string_view run = text.substr(start, i - start);
            double value = 0.0;
            if (readDecimal(run, &value) != run.size()) {
                if ((run.back() == 'e' || run.back() == 'E') && i < text.size() && (text[i] == '+' || text[i] == '-'))
                    return {start, "a number written wrongly: an exponent takes no sign here, write 1E2 or 0.01"};
                return {start, "a number written wrongly: write numbers as 12, 1.5 or 2E3"};
            }
            if (last == Last::value || last == Last::number)
                return {start, "an operator is missing before this number"};
            last = Last::number;
        } else {
            return {i, std::string("the character '") + c + "' has no meaning in an expression"};
        }
    }
    return {text.size(), "it cannot be evaluated"};
}

std::optional<std::string> expressionProblem(const std::string& text, const char* name, ExpressionVariables variables)
{
    if (!text.empty()) {
        const fonction expression(text.c_str());
        const bool evaluable = variables == ExpressionVariables::xyz
                                   ? SpaceEvaluation(expression).evaluable()
                                   : fonction::Program(expression).failure == fonction::Program::none;
        if (evaluable)
            return std::nullopt;
    }
    const ExpressionDiagnosis why = diagnoseExpression(text, variables);
    std::string where = name;
    if (why.position < text.size())
        where += ": character " + std::to_string(why.position + 1);
    return where + ": " + (text.empty() ? std::string("it is empty") : why.reason);
}
