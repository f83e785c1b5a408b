#include "ColorQuantiser.h"

#include "DrawingSurface.h"
#include "Parallel.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct Counted {
    std::uint32_t rgb;  // 0xRRGGBB
    std::uint64_t count;
};

int channel(std::uint32_t rgb, int c)
{
    return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF);
}

// Every colour of the pictures with its pixel count, in ascending order of its RGB value.
std::vector<Counted> histogram(const std::vector<const DrawingSurface*>& pictures, int width, int height)
{
    std::vector<Counted> all;
    std::mutex lock;
    for (const DrawingSurface* picture : pictures) {
        parallelRanges(0, height, grain::rowsOf(grain::cheapItems, width + 1), [&](std::int64_t first, std::int64_t end) {
            std::unordered_map<std::uint32_t, std::uint64_t> counts;
            for (std::int64_t y = first; y < end; ++y) {
                const std::uint32_t* const row = picture->row(static_cast<int>(y));
                for (int x = 0; x < width;) {
                    const std::uint32_t pixel = row[x];
                    int run = 1;
                    while (x + run < width && row[x + run] == pixel)
                        ++run;
                    counts[pixel & 0xFFFFFFu] += static_cast<std::uint64_t>(run);
                    x += run;
                }
            }
            const std::lock_guard<std::mutex> guard(lock);
            for (const auto& [rgb, count] : counts)
                all.push_back({rgb, count});
        });
    }
    // The pieces came in any order: sorted and joined, they are the same at any thread count.
    std::sort(all.begin(), all.end(), [](const Counted& a, const Counted& b) { return a.rgb < b.rgb; });
    std::vector<Counted> joined;
    for (const Counted& c : all) {
        if (!joined.empty() && joined.back().rgb == c.rgb)
            joined.back().count += c.count;
        else
            joined.push_back(c);
    }
    return joined;
}

struct Box {
    std::size_t first, end;  // its colours in the working list
    int widestChannel = 0;
    int range = 0;
};

void measure(const std::vector<Counted>& colours, Box& box)
{
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (std::size_t i = box.first; i < box.end; ++i)
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], channel(colours[i].rgb, c));
            high[c] = std::max(high[c], channel(colours[i].rgb, c));
        }
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (high[c] - low[c] > box.range) {
            box.range = high[c] - low[c];
            box.widestChannel = c;
        }
}

PaletteEntry meanOf(const std::vector<Counted>& colours, const Box& box)
{
    std::uint64_t sum[3] = {0, 0, 0}, total = 0;
    for (std::size_t i = box.first; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c)
            sum[c] += static_cast<std::uint64_t>(channel(colours[i].rgb, c)) * colours[i].count;
        total += colours[i].count;
    }
    const auto mean = [&](int c) { return static_cast<std::uint8_t>((sum[c] + total / 2) / total); };
    return {mean(0), mean(1), mean(2), 0};
}

}  // namespace

std::vector<PaletteEntry> paletteFor(const std::vector<const DrawingSurface*>& pictures, int width, int height)
{
    std::vector<Counted> colours = histogram(pictures, width, height);
    std::vector<PaletteEntry> palette;
    if (colours.size() <= 256) {
        for (const Counted& c : colours)
            palette.push_back({static_cast<std::uint8_t>(channel(c.rgb, 0)), static_cast<std::uint8_t>(channel(c.rgb, 1)),
                               static_cast<std::uint8_t>(channel(c.rgb, 2)), 0});
        return palette;
    }
    std::vector<Box> boxes{{0, colours.size()}};
    measure(colours, boxes[0]);
    while (boxes.size() < 256) {
        std::size_t widest = 0;
        for (std::size_t b = 1; b < boxes.size(); ++b)
            if (boxes[b].range > boxes[widest].range)
                widest = b;
        Box& box = boxes[widest];
        if (box.range <= 0)
            break;  // every box holds one colour
        const int c = box.widestChannel;
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.first),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end), [c](const Counted& a, const Counted& b) {
                      const int ca = channel(a.rgb, c), cb = channel(b.rgb, c);
                      return ca != cb ? ca < cb : a.rgb < b.rgb;
                  });
        std::uint64_t total = 0;
        for (std::size_t i = box.first; i < box.end; ++i)
            total += colours[i].count;
        // The first colour at which half the pixels are reached goes to the lower box; each box
        // keeps at least one colour.
        std::uint64_t running = 0;
        std::size_t split = box.first;
        while (split < box.end - 1 && (running += colours[split].count) * 2 < total)
            ++split;
        split = std::clamp(split + 1, box.first + 1, box.end - 1);
        Box upper{split, box.end};
        box.end = split;
        measure(colours, box);
        measure(colours, upper);
        boxes.push_back(upper);
    }
    for (const Box& box : boxes)
        palette.push_back(meanOf(colours, box));
    return palette;
}
