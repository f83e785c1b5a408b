// Expressions from arbitrary bytes: parse, evaluate, print, parse again, print again. The two
// prints must be equal, and both trees must fail alike or give the same values wherever the
// numbers of the text survive printing.
#include "CheckedMath.h"
#include "NumberText.h"
#include "fonction.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// True when every number of the tree prints as text that reads back as the same value.
bool numbersPrintExactly(const fonction& node)
{
    switch (node.getKind()) {
    case fonction::NAME:
        return true;
    case fonction::NUMBER: {
        double back = 0.0;
        const double value = node.value();
        if (std::isinf(value))
            return true;
        const std::string text = formatUpperG(value);
        return readDecimal(text, &back) == text.size() && back == value;
    }
    default:
        return numbersPrintExactly(node.left()) && numbersPrintExactly(node.right());
    }
}

bool fails(const fonction& tree)
{
    try {
        tree.evaluate(0.5, 0.25);
        return false;
    } catch (...) {
        return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fonction first(text.c_str());  // the text up to its first NUL

    // The grid form gives, point for point, evaluateAt's values and flags.
    const double us[] = {0, 1.5, -3.25, 12}, vs[] = {0, -2, 3.1415927};
    float grid[12];
    std::uint8_t failed[12] = {};
    {
        const fonction::GridEvaluation rows(first, us, 4);
        for (int i = 0; i < 3; ++i)
            rows.row(vs[i], grid + 4 * i, failed + 4 * i);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            const float value = static_cast<float>(first.evaluateAt(us[j], vs[i]));
            if (failed[i * 4 + j] != mathErrorFlag)
                std::abort();
            if (mathErrorFlag == 0 && !(value == grid[i * 4 + j] || (std::isnan(value) && std::isnan(grid[i * 4 + j]))))
                std::abort();
        }
    }

    const std::string printed = first.print();
    const fonction second(printed.c_str());
    if (second.print() != printed)
        std::abort();
    if (fails(first) != fails(second))
        std::abort();
    if (fails(first) || !numbersPrintExactly(first))
        return 0;
    const double points[][2] = {{0, 0}, {1.5, -2}, {-3.25, 0.5}, {12, 3.1415927}, {1e-300, -1e300}};
    for (const auto& p : points) {
        const double a = first.evaluateAt(p[0], p[1]);
        const int flagA = mathErrorFlag;
        const double b = second.evaluateAt(p[0], p[1]);
        if (flagA != mathErrorFlag)
            std::abort();
        if (!(a == b || (std::isnan(a) && std::isnan(b))))
            std::abort();
    }
    return 0;
}
