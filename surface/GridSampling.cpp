#include "GridSampling.h"

#include "Parallel.h"
#include "fonction.h"

#include <algorithm>
#include <atomic>

std::vector<double> gridParameters(float min, float max, int cells)
{
    const float step = (max - min) / cells;
    std::vector<double> values(static_cast<std::size_t>(cells) + 1);
    float p = min;
    for (double& value : values) {
        value = p;
        p = p + step;
    }
    return values;
}

bool sampleGrid(const fonction& x, const fonction& y, const fonction& z, float uLow, float uHigh, float vLow,
                float vHigh, int nu, int nv, DVertex* points, std::uint8_t* failed)
{
    const std::vector<double> us = gridParameters(uLow, uHigh, nu);
    const std::vector<double> vs = gridParameters(vLow, vHigh, nv);
    const int columns = nu + 1;
    const fonction::GridEvaluation ex(x, us.data(), columns), ey(y, us.data(), columns), ez(z, us.data(), columns);
    std::atomic<bool> anyFailed{false};
    // Rows on all cores: every point depends on its own u and v alone.
    parallelRanges(0, nv + 1, grain::rowsOf(grain::sampledPoints, columns), [&](std::int64_t firstRow, std::int64_t endRow) {
        std::vector<float> xs(static_cast<std::size_t>(columns)), ys(xs.size()), zs(xs.size());
        std::vector<std::uint8_t> rowFailed(xs.size());
        bool rangeFailed = false;
        for (std::int64_t i = firstRow; i < endRow; ++i) {
            std::fill(rowFailed.begin(), rowFailed.end(), 0);
            ex.row(vs[i], xs.data(), rowFailed.data());
            ey.row(vs[i], ys.data(), rowFailed.data());
            ez.row(vs[i], zs.data(), rowFailed.data());
            DVertex* const row = points + i * columns;
            for (int j = 0; j < columns; ++j) {
                if (rowFailed[j] != 0) {
                    row[j] = {0.0f, 0.0f, 0.0f};
                    rangeFailed = true;
                } else {
                    row[j] = {xs[j], ys[j], zs[j]};
                }
            }
            if (failed != nullptr)
                std::copy(rowFailed.begin(), rowFailed.end(), failed + i * columns);
        }
        if (rangeFailed)
            anyFailed = true;
    });
    return anyFailed;
}
