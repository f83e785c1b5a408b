#include "ExpressionDiagnosis.h"

#include "NumberText.h"

#include <vector>

namespace {

constexpr const char* kFunctions[] = {"cos", "sin", "tg", "arctg", "arcsin", "arccos", "ln", "exp", "sqrt"};
constexpr const char kFunctionList[] = "sin, cos, tg, arcsin, arccos, arctg, ln, exp and sqrt";

// The language's own words for names other languages use.
struct Instead {
    const char* name;
    const char* write;
};
constexpr Instead kInstead[] = {
    {"tan", "write tg(u)"},      {"atan", "write arctg(u)"},   {"arctan", "write arctg(u)"},
    {"asin", "write arcsin(u)"}, {"acos", "write arccos(u)"},  {"log", "write ln(u)"},
    {"pi", "write 3.14159"},     {"PI", "write 3.14159"},      {"e", "write exp(1)"},
    {"sqr", "write u*u"},        {"abs", "write sqrt(u*u)"},   {"pow", "write u^v"},
    {"x", "the variables are u and v"}, {"y", "the variables are u and v"}, {"t", "the variables are u and v"},
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isFunction(std::string_view name)
{
    for (const char* f : kFunctions)
        if (name == f)
            return true;
    return false;
}

std::string unknownName(const std::string& name)
{
    for (const Instead& i : kInstead)
        if (name == i.name)
            return "the language has no " + name + ": " + i.write;
    return "the language has no " + name + ": its names are u, v and the functions " + kFunctionList;
}

}  // namespace

ExpressionDiagnosis diagnoseExpression(std::string_view text)
{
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
                return {i, "a number takes no parentheses: write 2*(u)"};
            if (last == Last::value)
                return {i, "an operator is missing before this parenthesis: write u*(v)"};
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
                return {i, "a sign belongs to numbers only: write 0-u"};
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
            if (name == "u" || name == "v") {
                last = Last::value;
            } else if (isFunction(name)) {
                if (i >= text.size() || text[i] != '(')
                    return {start, name + " needs its argument in parentheses: " + name + "(u)"};
                last = Last::function;
            } else {
                return {start, unknownName(name)};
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
