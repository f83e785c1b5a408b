// Why a text cannot be evaluated, for the user who typed it: the first character that goes
// wrong and what to write instead. Only for texts that fonction refuses: the language reads an
// empty operand as 0 and forgives an unclosed parenthesis, so neither is called a fault here.
#pragma once

#include <cstddef>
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
