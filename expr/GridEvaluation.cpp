// Evaluation over a whole grid. Every point of a row shares v and every point of a column
// shares u, so a subtree that reads only u (or only v, or neither) has one value per column
// (per row) and is computed once there; the point program reads those values instead. A
// subtree is a pure function of the variables it reads, so the values are those of evaluating
// every point in full; a math error inside such a subtree marks every point of its column
// (row), since a full evaluation of each of those points would raise the flag there too.
#include "CheckedMath.h"
#include "ExpressionProgram.h"

#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

enum : unsigned { readsU = 1, readsV = 2 };

// What each node reads, bottom up.
unsigned reads(const fonction& node, std::unordered_map<const fonction*, unsigned>& memo)
{
    unsigned r = 0;
    switch (node.getKind()) {
    case fonction::NAME:
        if (std::strcmp(node.text(), "u") == 0)
            r = readsU;
        else if (std::strcmp(node.text(), "v") == 0)
            r = readsV;
        break;
    case fonction::NUMBER:
        break;
    case fonction::CALL:
        r = reads(node.right(), memo);
        break;
    default:
        r = reads(node.left(), memo) | reads(node.right(), memo);
        break;
    }
    memo[&node] = r;
    return r;
}

bool isLeaf(const fonction& node)
{
    return node.getKind() == fonction::NAME || node.getKind() == fonction::NUMBER;
}

}  // namespace

// The largest inner subtrees that do not read both variables.
void fonction::GridPlan::hoist(const fonction& node, const std::unordered_map<const fonction*, unsigned>& readsOf,
                               Program::Slots& slots, std::vector<const fonction*>& columns,
                               std::vector<const fonction*>& rows)
{
    if (isLeaf(node))
        return;
    const unsigned r = readsOf.at(&node);
    if (r == readsV) {
        slots.rows[&node] = static_cast<int>(rows.size());
        rows.push_back(&node);
    } else if (r != (readsU | readsV)) {
        slots.columns[&node] = static_cast<int>(columns.size());
        columns.push_back(&node);
    } else if (node.getKind() == CALL) {
        hoist(node.right(), readsOf, slots, columns, rows);
    } else {
        hoist(node.left(), readsOf, slots, columns, rows);
        hoist(node.right(), readsOf, slots, columns, rows);
    }
}

void fonction::GridPlanDeleter::operator()(const GridPlan* plan) const
{
    delete plan;
}

fonction::GridPlan fonction::GridPlan::make(const fonction& root)
{
    std::unordered_map<const fonction*, unsigned> readsOf;
    reads(root, readsOf);
    Program::Slots slots;
    std::vector<const fonction*> columns, rows;
    hoist(root, readsOf, slots, columns, rows);
    GridPlan plan{{}, {}, Program(root, &slots)};
    for (const fonction* c : columns)
        plan.columnPrograms.emplace_back(*c);
    for (const fonction* r : rows)
        plan.rowPrograms.emplace_back(*r);
    return plan;
}

struct fonction::GridEvaluation::Columns {
    const fonction& expression;
    const double* us;
    int uCount;
    bool unevaluable;  // every point fails
    // Values per column and per column slot, with whether computing them raised the flag.
    std::vector<double> values;
    std::vector<std::uint8_t> failed;
};

fonction::GridEvaluation::GridEvaluation(const fonction& expression, const double* us, int uCount)
{
    if (!expression.program)
        expression.compile();
    const bool unevaluable = expression.program->failure != Program::none;
    if (!unevaluable && !expression.gridPlan)
        expression.gridPlan.reset(new GridPlan(GridPlan::make(expression)));
    auto made = std::make_unique<Columns>(Columns{expression, us, uCount, unevaluable, {}, {}});
    if (!unevaluable) {
        const std::vector<Program>& programs = expression.gridPlan->columnPrograms;
        const std::size_t slots = programs.size();
        made->values.resize(slots * static_cast<std::size_t>(uCount));
        made->failed.assign(static_cast<std::size_t>(uCount), 0);
        for (int j = 0; j < uCount; ++j) {
            for (std::size_t k = 0; k < slots; ++k) {
                mathErrorFlag = 0;
                made->values[j * slots + k] = programs[k].run(us[j], 0.0);
                made->failed[j] |= static_cast<std::uint8_t>(mathErrorFlag);
            }
        }
        mathErrorFlag = 0;
    }
    columns = std::move(made);
}

fonction::GridEvaluation::~GridEvaluation() = default;

void fonction::GridEvaluation::row(double v, float* out, std::uint8_t* failed) const
{
    const Columns& c = *columns;
    if (c.unevaluable) {
        for (int j = 0; j < c.uCount; ++j) {
            out[j] = 0.0f;
            failed[j] = 1;
        }
        mathErrorFlag = 0;
        return;
    }
    const GridPlan& plan = *c.expression.gridPlan;
    const std::size_t columnSlots = plan.columnPrograms.size(), rowSlots = plan.rowPrograms.size();
    double rowValues[16];
    std::vector<double> manyRowValues;
    if (rowSlots > 16)
        manyRowValues.resize(rowSlots);
    double* const values = rowSlots > 16 ? manyRowValues.data() : rowValues;
    std::uint8_t rowFailed = 0;
    for (std::size_t k = 0; k < rowSlots; ++k) {
        mathErrorFlag = 0;
        values[k] = plan.rowPrograms[k].run(0.0, v);
        rowFailed |= static_cast<std::uint8_t>(mathErrorFlag);
    }
    for (int j = 0; j < c.uCount; ++j) {
        mathErrorFlag = 0;
        out[j] = static_cast<float>(plan.point.run(c.us[j], v, c.values.data() + j * columnSlots, values));
        failed[j] |= static_cast<std::uint8_t>(mathErrorFlag | c.failed[j] | rowFailed);
    }
    mathErrorFlag = 0;
}
