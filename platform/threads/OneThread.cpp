// The threads layer where there are no threads (the page's WebAssembly): every piece of work on
// the calling thread, in order. The partitions are the same, so the results are too.
#include "Parallel.h"

namespace parallel_detail {

int allCores()
{
    return 1;
}

void runPieces(std::int64_t pieces, int, const std::function<void(std::int64_t)>& body)
{
    for (std::int64_t piece = 0; piece < pieces; ++piece)
        body(piece);
}

}  // namespace parallel_detail

void setThreadCount(int)
{
}

int defaultThreadCount()
{
    return 1;
}
