// Loading the largest surface files: three expressions of 50 000 to 65 000 characters, nested as
// deep as a text can be (a chain of operators, refused after parsing) or balanced (a sum of
// 16 384 products, 28 levels deep). Parsing is near linear: each such file loads in well under
// the 50 ms a user would notice.
#include "Comparison.h"
#include "DSurfaceParam.h"
#include "MessageRecorder.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string fileOf(const std::string& expression)
{
    std::string bytes = "0\r\n1\r\n0\r\n1\r\n";
    for (int i = 0; i < 3; ++i) {
        bytes += expression;
        bytes += "\r\n";
    }
    return bytes;
}

// ((u*v+u*v)+(u*v+u*v))+..., levels deep.
std::string balancedSum(int levels)
{
    if (levels == 0)
        return "u*v";
    const std::string half = balancedSum(levels - 1);
    std::string text = "(";  // appends: operator+ chains trip a false -Wrestrict in g++ 12
    text += half;
    text += '+';
    text += half;
    text += ')';
    return text;
}

std::string repeated(const std::string& part, std::size_t length)
{
    std::string text;
    while (text.size() + part.size() <= length)
        text += part;
    return text;
}

void loadLargeSurfaceFile(benchmark::State& state, const std::string& bytes)
{
    MessageRecorder refusals;  // the deep ones are refused, after parsing
    DSurfaceParam surface(1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.loadFileBytes(bytes));
    state.counters["file bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK_CAPTURE(loadLargeSurfaceFile, chain u-u-u, fileOf(repeated("u-", 64998) + "u"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadLargeSurfaceFile, chain +++, fileOf(repeated("+", 65000)))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadLargeSurfaceFile, balanced sum, fileOf(balancedSum(13)))->Unit(benchmark::kMillisecond);

const bool targets = addTarget({"196 KB surface file u-u-...-u", "loadLargeSurfaceFile/chain u-u-u", "", 50}) &&
                     addTarget({"196 KB surface file +++...", "loadLargeSurfaceFile/chain +++", "", 50}) &&
                     addTarget({"196 KB surface file, balanced sums", "loadLargeSurfaceFile/balanced sum", "", 50});

}  // namespace
