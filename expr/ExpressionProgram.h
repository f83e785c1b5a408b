// The flat form of an expression tree: postfix code over a small value stack, with function
// names resolved and leaf operands folded into their operator. It computes exactly what a walk
// of the tree computes (same operations, same order, same checked math), only without the
// pointer chasing and name comparisons at every grid point.
#pragma once

#include "fonction.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct fonction::Program {
    // Why evaluation must throw, decided once: the first failing node in evaluation order.
    enum Failure { none, nonEvaluable, badNodeType, bug };

    // Inner subtrees computed beforehand for a grid: node -> slot. A column slot holds one value
    // per grid column (the subtree reads u only), a row slot one per row (v only).
    struct Slots {
        std::unordered_map<const fonction*, int> columns, rows;
    };

    explicit Program(const fonction& root, const Slots* slots = nullptr);
    // The value at (u, v); only when failure is none. A program made with slots reads them from
    // columns and rows: this point's column and row values.
    double run(double u, double v, const double* columns = nullptr, const double* rows = nullptr) const;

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
};

// A program's form for whole grids (GridEvaluation.cpp): the subtrees that read u only (or no
// variable) as column programs, those that read v only as row programs, and the point program
// that reads their values from slots.
struct fonction::GridPlan {
    std::vector<Program> columnPrograms;
    std::vector<Program> rowPrograms;
    Program point;

    static GridPlan make(const fonction& root);

private:
    static void hoist(const fonction& node, const std::unordered_map<const fonction*, unsigned>& readsOf,
                      Program::Slots& slots, std::vector<const fonction*>& columns, std::vector<const fonction*>& rows);
};
