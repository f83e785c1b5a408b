// The flat form of an expression tree: postfix code over a small value stack, with function
// names resolved and leaf operands folded into their operator. It computes exactly what a walk
// of the tree computes (same operations, same order, same checked math), only without the
// pointer chasing and name comparisons at every grid point.
#pragma once

#include "fonction.h"

#include <cstdint>
#include <vector>

struct fonction::Program {
    // Why evaluation must throw, decided once: the first failing node in evaluation order.
    enum Failure { none, nonEvaluable, badNodeType, bug };

    explicit Program(const fonction& root);
    // The value at (u, v); only when failure is none.
    double run(double u, double v) const;

    Failure failure = none;

    enum class Op : std::uint8_t;
    struct Instruction {
        Op op;
        double a;  // the constant operand, or the left one when both are constants
        double b;  // the right constant when both are constants
    };

private:
    struct Compiler;

    std::vector<Instruction> code;
    int stackSize = 0;
    mutable std::vector<double> deepStack;  // for programs too deep for the stack array in run
};
