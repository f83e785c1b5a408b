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

void fonction::evaluateGrid(const double* us, int uCount, const double* vs, int vCount, float* out,
                            std::ptrdiff_t stride, std::uint8_t* failed) const
{
    if (!program)
        compile();
    const std::size_t points = static_cast<std::size_t>(uCount) * static_cast<std::size_t>(vCount);
    if (program->failure != Program::none) {
        for (std::size_t k = 0; k < points; ++k) {
            out[static_cast<std::ptrdiff_t>(k) * stride] = 0.0f;
            failed[k] = 1;
        }
        mathErrorFlag = 0;
        return;
    }
    if (!gridPlan)
        gridPlan = std::make_unique<const GridPlan>(GridPlan::make(*this));
    const GridPlan& plan = *gridPlan;

    // Values per column and per row, with whether computing them raised the flag.
    const std::size_t columnSlots = plan.columnPrograms.size(), rowSlots = plan.rowPrograms.size();
    std::vector<double> columnValues(columnSlots * static_cast<std::size_t>(uCount));
    std::vector<std::uint8_t> columnFailed(static_cast<std::size_t>(uCount), 0);
    for (int j = 0; j < uCount; ++j) {
        for (std::size_t k = 0; k < columnSlots; ++k) {
            mathErrorFlag = 0;
            columnValues[j * columnSlots + k] = plan.columnPrograms[k].run(us[j], 0.0);
            columnFailed[j] |= static_cast<std::uint8_t>(mathErrorFlag);
        }
    }
    std::vector<double> rowValues(rowSlots * static_cast<std::size_t>(vCount));
    std::vector<std::uint8_t> rowFailed(static_cast<std::size_t>(vCount), 0);
    for (int i = 0; i < vCount; ++i) {
        for (std::size_t k = 0; k < rowSlots; ++k) {
            mathErrorFlag = 0;
            rowValues[i * rowSlots + k] = plan.rowPrograms[k].run(0.0, vs[i]);
            rowFailed[i] |= static_cast<std::uint8_t>(mathErrorFlag);
        }
    }
    for (int i = 0; i < vCount; ++i) {
        const double* const row = rowValues.data() + i * rowSlots;
        for (int j = 0; j < uCount; ++j) {
            const std::size_t k = static_cast<std::size_t>(i) * uCount + j;
            mathErrorFlag = 0;
            out[static_cast<std::ptrdiff_t>(k) * stride] =
                static_cast<float>(plan.point.run(us[j], vs[i], columnValues.data() + j * columnSlots, row));
            failed[k] |= static_cast<std::uint8_t>(mathErrorFlag | columnFailed[j] | rowFailed[i]);
        }
    }
    mathErrorFlag = 0;
}
