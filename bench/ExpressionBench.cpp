// evaluateAt over the 257 x 257 grid of the default intervals, beside muparser evaluating the
// same expressions at the same points.
#include "CheckedMath.h"
#include "Comparison.h"
#include "fonction.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <vector>

namespace {

// 256 steps with both ends included, which is why steps divides by kPoints - 1.
constexpr int kPoints = 257;

const char* const kExpressions[] = {
    "u*sin(v)",
    "u*cos(v)",
    "-7*sin(u+0.0001)/(u+0.0001)",
    "sqrt(u*u+v*v)*cos(3*v)+exp(0-u/4)",
};

// The grid's parameters, stepped in float as the surface steps them.
const std::vector<double>& steps(float low, float high)
{
    // One vector serves every call and is refilled each time. Callers must copy the result before
    // asking for the other axis, as both benchmarks do; two references would both show the second
    // range.
    static std::vector<double> values;
    values.clear();
    // From 0 to 12 the step is 12 / 256 = 0.046875. Adding it up in float can round on other
    // ranges, so the last value need not equal high exactly.
    const float step = (high - low) / (kPoints - 1);
    float x = low;
    for (int i = 0; i < kPoints; ++i, x += step)
        values.push_back(x);
    return values;
}

void evaluateAtGrid(benchmark::State& state, const char* text)
{
    const fonction tree(text);
    const std::vector<double> us = steps(0.0f, 12.0f);
    const std::vector<double> vs = steps(-3.1415927f, 3.1415927f);
    for (auto _ : state) {
        double sum = 0;
        for (double v : vs)
            for (double u : us) {
                sum += tree.evaluateAt(u, v);
                // Reading the flag after each point puts the cost of that check in the measured
                // time, and the sum keeps the read from being dropped.
                sum += mathErrorFlag;
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints * kPoints);
}

void muparserGrid(benchmark::State& state, const char* text)
{
    double u = 0, v = 0;
    mu::Parser parser;
    // The parser keeps the addresses of u and v, so they must outlive it, and assigning to them
    // moves the point without setting the expression again.
    parser.DefineVar("u", &u);
    parser.DefineVar("v", &v);
    parser.SetExpr(text);
    const std::vector<double> us = steps(0.0f, 12.0f);
    const std::vector<double> vs = steps(-3.1415927f, 3.1415927f);
    for (auto _ : state) {
        double sum = 0;
        for (double pv : vs)
            for (double pu : us) {
                u = pu;
                v = pv;
                sum += parser.Eval();
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints * kPoints);
}

bool registerAll()
{
    for (const char* text : kExpressions) {
        const std::string ours = std::string("evaluateAt/") + text;
        const std::string peer = std::string("muparser/") + text;
        benchmark::RegisterBenchmark(ours.c_str(), evaluateAtGrid, text)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(peer.c_str(), muparserGrid, text)->Unit(benchmark::kMicrosecond);
        // The names must be the very strings registered above, since the table looks times up by
        // them. One iteration counts 257 * 257 = 66049 evaluations.
        addComparison({std::string("evaluateAt vs muparser: ") + text, ours, peer, kPoints * kPoints, "eval"});
    }
    return true;
}

const bool registered = registerAll();

}  // namespace
