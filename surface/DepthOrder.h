// The painter's order of items by depth, farthest first and the later item first among equal
// depths: a stable radix sort of the depths' keys, on all cores, in fixed chunks, so the order
// is the same at any number of threads. Shared by the grid's faces and a mesh's triangles.
#pragma once

#include "Parallel.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

struct DepthSlot {
    std::uint32_t key;
    std::int32_t index;
};

// A float's bits, and back (std::bit_cast, which the page's C++ library lacks).
inline std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline float floatOf(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Unsigned keys in the order of the floats (no NaN); -0 and +0 are the same key.
inline std::uint32_t sortableKey(float depth)
{
    const std::uint32_t bits = bitsOf(depth == 0.0f ? 0.0f : depth);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// The n items in ascending (depth, index) order, read backwards for the painter's order;
// work holds 2 n slots and the result lies in one half of it. depthOf(i) is never NaN.
template <class DepthOf>
const DepthSlot* ascendingByDepth(std::size_t n, DepthOf depthOf, DepthSlot* work)
{
    // The slots are split in fixed chunks, one a thread: within a pass each chunk's keys go, in
    // their order, after those of the chunks before it that share their byte, so each pass is
    // stable whatever the number of threads.
    DepthSlot* from = work;
    DepthSlot* to = work + n;
    const std::int64_t chunks = threadsFor(static_cast<std::int64_t>(n), 8192);
    const auto chunkStart = [&](std::int64_t c) { return static_cast<std::size_t>(n * c / chunks); };
    std::vector<std::array<std::size_t, 256>> counts(static_cast<std::size_t>(chunks));
    std::vector<std::array<std::array<std::size_t, 256>, 4>> firstCounts(static_cast<std::size_t>(chunks));
    parallelEach(chunks, [&](std::int64_t c) {
        auto& local = firstCounts[c];
        for (auto& digitCounts : local)
            digitCounts.fill(0);
        for (std::size_t i = chunkStart(c); i < chunkStart(c + 1); ++i) {
            const std::uint32_t key = sortableKey(depthOf(i));
            from[i] = {key, static_cast<std::int32_t>(i)};
            for (int bytePlace = 0; bytePlace < 4; ++bytePlace)
                ++local[bytePlace][(key >> (8 * bytePlace)) & 0xFF];
        }
    });
    // Least significant byte first; each pass is stable, so equal depths stay in index order.
    for (int bytePlace = 0; bytePlace < 4; ++bytePlace) {
        const int shift = 8 * bytePlace;
        std::size_t sameByte = 0;
        for (const auto& local : firstCounts)
            sameByte += local[bytePlace][(from[0].key >> shift) & 0xFF];
        if (sameByte == n)
            continue;  // every key has the same byte here
        parallelEach(chunks, [&](std::int64_t c) {
            auto& local = counts[c];
            local.fill(0);
            for (std::size_t i = chunkStart(c); i < chunkStart(c + 1); ++i)
                ++local[(from[i].key >> shift) & 0xFF];
        });
        std::size_t position = 0;
        for (int b = 0; b < 256; ++b)
            for (auto& local : counts) {
                const std::size_t c = local[b];
                local[b] = position;
                position += c;
            }
        parallelEach(chunks, [&](std::int64_t c) {
            auto& next = counts[c];
            for (std::size_t i = chunkStart(c); i < chunkStart(c + 1); ++i)
                to[next[(from[i].key >> shift) & 0xFF]++] = from[i];
        });
        std::swap(from, to);
    }
    return from;
}
