// Why a text cannot be evaluated, for the user who typed it: the first character that goes
// wrong and what to write instead. Only for texts that fonction refuses: the language reads an
// empty operand as 0 and forgives an unclosed parenthesis, so neither is called a fault here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct ExpressionDiagnosis {
    std::size_t position;  // of the first failing character; the text's length when none
    std::string reason;
};

// Which variables the text may read: a parametric surface's u and v, or an implicit one's x, y
// and z. The advice is written with them.
enum class ExpressionVariables { uv, xyz };

ExpressionDiagnosis diagnoseExpression(std::string_view text, ExpressionVariables variables = ExpressionVariables::uv);

// What is wrong with the expression called name ("x", "f") when text cannot be evaluated, in
// the words of Edit Surface: "x: character 1: the language has no tan: write tg(u)", "z: it is
// empty"; none when it can be.
std::optional<std::string> expressionProblem(const std::string& text, const char* name, ExpressionVariables variables);
