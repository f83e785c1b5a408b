// Side-by-side figures: a benchmark file names pairs of its benchmarks (ours and a baseline
// measured in the same binary); the benchmark main prints their time ratio after the run.
#pragma once

#include <string>
#include <vector>

struct Comparison {
    std::string label;
    std::string ours;      // benchmark name
    std::string baseline;  // benchmark name
    double itemsPerIteration;  // to print the time per item (evaluation, face, ...)
    std::string item;
};

// Registers a pair at static initialisation; returns a dummy for `static const bool x = ...`.
bool addComparison(Comparison comparison);
const std::vector<Comparison>& comparisons();

// A figure beside its target: a benchmark's time per iteration in milliseconds (at most
// bound); or, with a baseline, how many times faster than it the benchmark is (at least
// bound), or how many times its time (at most bound) when costlier is set.
struct Target {
    std::string label;
    std::string benchmark;
    std::string baseline;  // empty for a time
    double bound;
    bool costlier = false;
};

bool addTarget(Target target);
