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
