// Drawing on all cores in horizontal bands of the picture: one thread draws a band, and it
// draws every item that reaches the band in the items' order, so each pixel gets exactly what
// drawing the items one after another gives it, at any number of threads.
#pragma once

#include "DrawingSurface.h"
#include "Parallel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Fewer than 2^32 items. rowsOf(k, first, end) gives the rows [first, end) that item k may touch and false when it
// touches none; drawItem(k, firstRow, endRow) draws item k on those rows alone. Items are listed
// per band first (in order, by a fixed split of the items), then the bands are drawn.
template <class RowsOf, class DrawItem>
void drawInRowBands(int height, std::int64_t itemCount, RowsOf rowsOf, DrawItem drawItem)
{
    // Below a few thousand items the threads cost more than they save.
    const int threads = threadsFor(itemCount, 2048);
    if (threads == 1 || height < 2) {
        for (std::int64_t k = 0; k < itemCount; ++k) {
            if (k % 65536 == 0)
                throwIfStopRequested();
            int first, end;
            if (rowsOf(k, first, end))
                drawItem(k, 0, height);
        }
        return;
    }
    // More bands than threads, so that a thread done with a light band takes another.
    const int bands = std::min(height, 4 * threads);
    std::vector<int> bandStart(static_cast<std::size_t>(bands) + 1), bandOfRow(static_cast<std::size_t>(height));
    for (int b = 0; b <= bands; ++b)
        bandStart[b] = static_cast<int>(static_cast<std::int64_t>(b) * height / bands);
    for (int b = 0; b < bands; ++b)
        std::fill(bandOfRow.begin() + bandStart[b], bandOfRow.begin() + bandStart[b + 1], b);

    const int chunks = threads;
    const auto chunkStart = [&](std::int64_t c) { return itemCount * c / chunks; };
    // The bands item k reaches, [firstBand, endBand).
    const auto bandsOf = [&](std::int64_t k, int& firstBand, int& endBand) {
        int first, end;
        if (!rowsOf(k, first, end))
            return false;
        first = std::max(first, 0);
        end = std::min(end, height);
        if (first >= end)
            return false;
        firstBand = bandOfRow[first];
        endBand = bandOfRow[end - 1] + 1;
        return true;
    };
    std::vector<std::int64_t> slots(static_cast<std::size_t>(chunks) * bands);
    parallelEach(chunks, [&](std::int64_t c) {
        std::int64_t* const counts = slots.data() + c * bands;
        for (std::int64_t k = chunkStart(c); k < chunkStart(c + 1); ++k) {
            int firstBand, endBand;
            if (bandsOf(k, firstBand, endBand))
                for (int b = firstBand; b < endBand; ++b)
                    ++counts[b];
        }
    });
    // Band by band, chunk by chunk: each band's list holds its items in their order.
    std::vector<std::int64_t> listStart(static_cast<std::size_t>(bands) + 1);
    std::int64_t total = 0;
    for (int b = 0; b < bands; ++b) {
        listStart[b] = total;
        for (int c = 0; c < chunks; ++c) {
            const std::int64_t count = slots[static_cast<std::size_t>(c) * bands + b];
            slots[static_cast<std::size_t>(c) * bands + b] = total;
            total += count;
        }
    }
    listStart[bands] = total;
    std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>> lists(static_cast<std::size_t>(total));
    parallelEach(chunks, [&](std::int64_t c) {
        std::int64_t* const next = slots.data() + c * bands;
        for (std::int64_t k = chunkStart(c); k < chunkStart(c + 1); ++k) {
            int firstBand, endBand;
            if (bandsOf(k, firstBand, endBand))
                for (int b = firstBand; b < endBand; ++b)
                    lists[next[b]++] = static_cast<std::uint32_t>(k);
        }
    });
    parallelEach(bands, [&](std::int64_t b) {
        for (std::int64_t i = listStart[b]; i < listStart[b + 1]; ++i)
            drawItem(static_cast<std::int64_t>(lists[i]), bandStart[b], bandStart[b + 1]);
    });
}
