// Painter's order: a winner tree over the face depths, the farthest face wins each match, ties
// go to the right (later) face and a NaN depth never wins. Output faces get the depth -inf.
//
// While no depth is NaN or -inf, every match is won by the larger (depth, index) pair and an
// output face (-inf) loses to every face still waiting, so the tree gives exactly the
// descending order of (depth, index). That order comes from a stable radix sort, far cheaper
// than replaying the tree. With NaN or -inf depths the tree itself is played out, quirks and
// all.
#include "DSurface.h"
#include "DepthOrder.h"
#include "Parallel.h"

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <vector>


int DSurface::sortFaces(int count)
{
    if (count == 1) {
        sortedFaces[0] = faces[0];
        return 0;
    }
    const std::size_t n = static_cast<std::size_t>(count);
    std::atomic<bool> plain{true};
    parallelRanges(0, count, grain::points, [&](std::int64_t first, std::int64_t end) {
        for (std::int64_t i = first; i < end; ++i)
            if (std::isnan(faces[i].depth) || faces[i].depth == -INFINITY) {
                plain = false;
                return;
            }
    });
    std::size_t leaves = 1;
    while (leaves < n)
        leaves *= 2;
    // The work buffer lives for one ordering only: memory follows the grid.
    const std::size_t slots = plain ? 2 * n : leaves - 1;
    const MeshArray<OrderSlot> work(static_cast<OrderSlot*>(std::malloc(slots * sizeof(OrderSlot))));
    if (!work)
        return -1;
    if (plain)
        orderByRadix(n, work.get());
    else
        orderByWinnerTree(n, work.get());
    return 0;
}

void DSurface::orderByRadix(std::size_t n, OrderSlot* work)
{
    const DepthSlot* const from = ascendingByDepth(n, [&](std::size_t i) { return faces[i].depth; }, work);
    // Ascending (depth, index) read backwards is the tree's order.
    const std::size_t last = static_cast<std::size_t>(from[0].index);
    parallelRanges(0, static_cast<std::int64_t>(n), grain::points, [&](std::int64_t first, std::int64_t end) {
        for (std::int64_t out = first; out < end; ++out)
            sortedFaces[out] = faces[from[n - 1 - out].index];
    });
    parallelRanges(0, static_cast<std::int64_t>(n), grain::points, [&](std::int64_t first, std::int64_t end) {
        for (std::int64_t i = first; i < end; ++i)
            if (static_cast<std::size_t>(i) != last)
                faces[i].depth = -INFINITY;
    });
}

void DSurface::orderByWinnerTree(std::size_t n, OrderSlot* work)
{
    std::size_t leaves = 1;
    int levels = 0;
    while (leaves < n) {
        leaves *= 2;
        ++levels;
    }
    // Levels from the bottom, one after the other: leaves/2 entries, then leaves/4, ..., 1.
    OrderSlot* const entries = work;
    const auto depthOf = [](const OrderSlot& slot) { return floatOf(slot.key); };
    // A match: the right side wins unless the left is strictly farther (a NaN never is) or
    // the right is missing (an index past the faces). A missing left implies a missing right.
    const auto faceMatch = [&](std::size_t p) {
        const std::size_t q = p + 1;
        const bool left = q >= n || faces[p].depth > faces[q].depth;
        const std::size_t w = left ? p : q;
        return OrderSlot{w < n ? bitsOf(faces[w].depth) : 0u, static_cast<std::int32_t>(w)};
    };
    const auto match = [&](const OrderSlot& p, const OrderSlot& q) {
        const bool left = static_cast<std::size_t>(q.index) >= n || depthOf(p) > depthOf(q);
        return left ? p : q;
    };

    std::size_t levelSize = leaves / 2;
    for (std::size_t k = 0; k < levelSize; ++k)
        entries[k] = faceMatch(2 * k);
    for (std::size_t start = 0; levelSize > 1; start += levelSize, levelSize /= 2) {
        OrderSlot* const next = entries + start + levelSize;
        for (std::size_t m = 0; m < levelSize / 2; ++m)
            next[m] = match(entries[start + 2 * m], entries[start + 2 * m + 1]);
    }
    const OrderSlot* const root = entries + leaves - 2;

    for (std::size_t out = 0; out + 1 < n; ++out) {
        const std::size_t w = static_cast<std::size_t>(root->index);
        sortedFaces[out] = faces[w];
        faces[w].depth = -INFINITY;
        // Replay the winner's path to the root.
        std::size_t position = w >> 1;
        entries[position] = faceMatch(w & ~std::size_t{1});
        std::size_t start = 0;
        std::size_t size = leaves / 2;
        for (int level = 1; level < levels; ++level) {
            const std::size_t parent = position >> 1;
            const OrderSlot* const below = entries + start;
            start += size;
            size /= 2;
            entries[start + parent] = match(below[2 * parent], below[2 * parent + 1]);
            position = parent;
        }
    }
    sortedFaces[n - 1] = faces[root->index];
}
