// Work on every core, in fixed partitions: each piece of work is done by one thread alone and
// writes only its own part of the result, so the result never depends on the number of threads.
// The threads are the pool's (ThreadPool.h): idle ones sleep instead of spinning.
#pragma once

#include "ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

// Thrown by parallel work started after its stop was asked for (StopScope).
struct WorkStopped {};

namespace parallel_detail {

// 0 until set: all cores. Atomic: a script's threads may each set it before their drawing.
inline std::atomic<int> chosenThreads{0};
inline bool splitSmallWork = false;
int allCores();
// The stop that work started on this thread obeys; none outside a StopScope.
inline thread_local const std::atomic<bool>* stopSignal = nullptr;

inline void throwIfSet(const std::atomic<bool>* signal)
{
    if (signal != nullptr && signal->load(std::memory_order_relaxed))
        throw WorkStopped();
}

// body(piece) for every piece in [0, pieces), each on one thread.
template <class Body>
void forEachPiece(std::int64_t pieces, Body&& body)
{
    const int chosen = chosenThreads.load(std::memory_order_relaxed);
    const int threads = chosen != 0 ? chosen : allCores();
    const std::function<void(std::int64_t)> each = [&](std::int64_t piece) { body(piece); };
    runPieces(pieces, static_cast<int>(std::min<std::int64_t>(threads, pieces)) - 1, each);
}

}  // namespace parallel_detail

// The threads parallel work uses, the calling one counted: 1 runs everything on it. Where the
// system lets fewer be made, the pool works with those it could make.
void setThreadCount(int threads);

// All cores; but under a limit of the address space (ulimit -v) no more threads than leave
// most of it to the pictures: each thread's stack takes its share.
int defaultThreadCount();

inline int threadCount()
{
    const int chosen = parallel_detail::chosenThreads.load(std::memory_order_relaxed);
    return chosen != 0 ? chosen : parallel_detail::allCores();
}

// Work too small to pay for threads is split between them all the same: tests use it to show
// that small pictures come out the same at every thread count.
inline void splitEvenSmallWork(bool on)
{
    parallel_detail::splitSmallWork = on;
}

// Work that a newer request has made useless stops early. While a StopScope lives, the parallel
// work its thread starts obeys signal: once it is set, every piece of that work throws
// WorkStopped as it starts. Work started by other threads goes on.
class StopScope {
public:
    explicit StopScope(const std::atomic<bool>& signal) : previous(parallel_detail::stopSignal)
    {
        parallel_detail::stopSignal = &signal;
    }
    ~StopScope() { parallel_detail::stopSignal = previous; }
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

private:
    const std::atomic<bool>* previous;
};

// Throws WorkStopped when the work of this thread has been asked to stop.
inline void throwIfStopRequested()
{
    parallel_detail::throwIfSet(parallel_detail::stopSignal);
}

// The least work a thread is given, by the kind of item: less costs more to hand over than it
// gains. Rows of items are given by rowsOf.
namespace grain {
constexpr std::int64_t cheapItems = 65536;  // a face's colour or mesh lines, a vertex, a pixel's bytes
constexpr std::int64_t points = 8192;       // a point projected, or its normal
constexpr std::int64_t gridPoints = 4096;   // a grid point's colour or smooth normal
constexpr std::int64_t sampledPoints = 2048;  // a grid point evaluated
// Rows of rowLength items each, enough to hold items of them.
constexpr std::int64_t rowsOf(std::int64_t items, std::int64_t rowLength)
{
    return items / rowLength + 1;
}
}  // namespace grain

// Threads for count pieces of work when each thread should get at least minimumPerThread of
// them: starting threads costs more than small work gains.
inline int threadsFor(std::int64_t count, std::int64_t minimumPerThread)
{
    if (parallel_detail::splitSmallWork)
        minimumPerThread = 1;
    const std::int64_t useful = count / std::max<std::int64_t>(minimumPerThread, 1);
    return static_cast<int>(std::clamp<std::int64_t>(useful, 1, threadCount()));
}

// body(first, end) for consecutive ranges that together cover [begin, end), one range a piece
// of work, each at least minimumPerThread long; a piece may keep state of its own across its
// range. An exception of any piece is thrown again once every started piece has stopped.
template <class Body>
void parallelRanges(std::int64_t begin, std::int64_t end, std::int64_t minimumPerThread, Body&& body)
{
    if (end <= begin)
        return;
    const std::int64_t pieces = threadsFor(end - begin, minimumPerThread);
    if (pieces == 1) {
        throwIfStopRequested();
        body(begin, end);
        return;
    }
    const std::int64_t count = end - begin;
    const std::atomic<bool>* const signal = parallel_detail::stopSignal;
    parallel_detail::forEachPiece(pieces, [&](std::int64_t piece) {
        parallel_detail::throwIfSet(signal);
        body(begin + count * piece / pieces, begin + count * (piece + 1) / pieces);
    });
}

// body(i) for every i in [0, count), taken by whichever thread is free: for pieces of uneven cost.
// One thread does them in order on the calling thread, without starting the thread pool.
template <class Body>
void parallelEach(std::int64_t count, Body&& body)
{
    if (count == 1 || threadCount() == 1) {
        for (std::int64_t i = 0; i < count; ++i) {
            throwIfStopRequested();
            body(i);
        }
        return;
    }
    const std::atomic<bool>* const signal = parallel_detail::stopSignal;
    parallel_detail::forEachPiece(count, [&](std::int64_t i) {
        parallel_detail::throwIfSet(signal);
        body(i);
    });
}
