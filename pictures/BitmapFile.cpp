#include "BitmapFile.h"

#include "DrawingSurface.h"
#include "Parallel.h"

#include <climits>
#include <unordered_map>

namespace {

void put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

int nearestEntry(PaletteColors palette, std::uint32_t pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = palette[i].red - r, dg = palette[i].green - g, db = palette[i].blue - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void writePaletteIndices(const DrawingSurface& picture, int width, int height, PaletteColors palette,
                         std::uint8_t* rows, std::size_t stride, bool bottomUp)
{
    // Rows on all cores; each pixel's entry depends on its colour alone. A picture holds few
    // distinct colours, often in runs: each thread remembers the entries it found.
    parallelRanges(0, height, grain::rowsOf(grain::cheapItems, width + 1), [&](std::int64_t first, std::int64_t end) {
        std::unordered_map<std::uint32_t, std::uint8_t> entries;
        std::uint32_t lastPixel = 0;
        std::uint8_t lastEntry = 0;
        bool haveLast = false;
        for (int y = static_cast<int>(first); y < end; ++y) {
            const std::uint32_t* row = picture.row(y);
            std::uint8_t* const line = rows + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * stride;
            for (int x = 0; x < width; ++x) {
                if (!haveLast || row[x] != lastPixel) {
                    auto found = entries.find(row[x]);
                    if (found == entries.end())
                        found = entries.emplace(row[x], static_cast<std::uint8_t>(nearestEntry(palette, row[x]))).first;
                    lastPixel = row[x];
                    lastEntry = found->second;
                    haveLast = true;
                }
                line[x] = lastEntry;
            }
        }
    });
}

std::string encodeBitmap(const DrawingSurface& picture, int width, int height, PaletteColors palette)
{
    const std::uint32_t stride = ((static_cast<std::uint32_t>(width) * 8 + 31) / 32) * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    std::string out;
    out.reserve(1078 + imageSize);
    out += "BM";
    put32(out, 14 + 40 + 1024 + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, 1078);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 256);
    put32(out, 0);
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = i < static_cast<int>(palette.size()) ? palette[i] : PaletteEntry{0, 0, 0, 0};
        out += static_cast<char>(e.blue);
        out += static_cast<char>(e.green);
        out += static_cast<char>(e.red);
        out += '\0';
    }
    const std::size_t header = out.size();
    out.resize(header + imageSize, '\0');
    writePaletteIndices(picture, width, height, palette, reinterpret_cast<std::uint8_t*>(out.data() + header), stride,
                        true);
    return out;
}
