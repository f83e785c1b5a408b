// Work on every core, in fixed partitions: each piece of work is done by one thread alone and
// writes only its own part of the result, so the result never depends on the number of threads.
// The threads are OpenMP's.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>

#include <omp.h>
#include <sys/resource.h>

// The threads parallel work uses: 1 runs everything on the calling thread.
inline void setThreadCount(int threads)
{
    omp_set_num_threads(threads < 1 ? 1 : threads);
}

// All cores; but under a limit of the address space (ulimit -v) no more threads than leave
// most of it to the pictures: each thread's stack takes its share, and a thread that cannot be
// made would end the process.
inline int defaultThreadCount()
{
    const int cores = omp_get_num_procs();
    struct rlimit space, stack;
    if (::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY)
        return cores;
    const rlim_t stackBytes =
        ::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY ? stack.rlim_cur : 8 << 20;
    const rlim_t extra = space.rlim_cur / 8 / (stackBytes > 0 ? stackBytes : 1);
    return static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(cores), 1 + extra));
}

inline int threadCount()
{
    return omp_get_max_threads();
}

namespace parallel_detail {

// The first exception of any thread, thrown again once every thread has stopped.
class FirstFailure {
public:
    template <class Work>
    void run(Work&& work) noexcept
    {
        try {
            work();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!failure)
                failure = std::current_exception();
        }
    }
    void rethrow() const
    {
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    std::mutex mutex;
    std::exception_ptr failure;
};

}  // namespace parallel_detail

namespace parallel_detail {

inline bool splitSmallWork = false;
inline std::atomic<bool> stopRequested{false};

}  // namespace parallel_detail

// Thrown by parallel work started while a stop is requested.
struct WorkStopped {};

// Work in flight that a newer request has made useless stops early: while a stop is requested,
// every piece of parallel work throws WorkStopped as it starts.
inline void requestStop(bool on)
{
    parallel_detail::stopRequested = on;
}

inline void throwIfStopRequested()
{
    if (parallel_detail::stopRequested.load(std::memory_order_relaxed))
        throw WorkStopped();
}

// Work too small to pay for threads is split between them all the same: tests use it to show
// that small pictures come out the same at every thread count.
inline void splitEvenSmallWork(bool on)
{
    parallel_detail::splitSmallWork = on;
}

// Threads for count pieces of work when each thread should get at least minimumPerThread of
// them: starting threads costs more than small work gains.
inline int threadsFor(std::int64_t count, std::int64_t minimumPerThread)
{
    if (parallel_detail::splitSmallWork)
        minimumPerThread = 1;
    const std::int64_t useful = count / std::max<std::int64_t>(minimumPerThread, 1);
    return static_cast<int>(std::clamp<std::int64_t>(useful, 1, threadCount()));
}

// body(first, end) for consecutive ranges that together cover [begin, end), one range a thread,
// each thread given at least minimumPerThread; a thread may keep state of its own across its
// range.
template <class Body>
void parallelRanges(std::int64_t begin, std::int64_t end, std::int64_t minimumPerThread, Body&& body)
{
    if (end <= begin)
        return;
    const int threads = threadsFor(end - begin, minimumPerThread);
    if (threads == 1) {
        throwIfStopRequested();
        body(begin, end);
        return;
    }
    parallel_detail::FirstFailure failure;
#pragma omp parallel num_threads(threads)
    {
        const std::int64_t used = omp_get_num_threads(), thread = omp_get_thread_num();
        const std::int64_t count = end - begin;
        const std::int64_t first = begin + count * thread / used, last = begin + count * (thread + 1) / used;
        if (first < last)
            failure.run([&] {
                throwIfStopRequested();
                body(first, last);
            });
    }
    failure.rethrow();
}

// body(i) for every i in [0, count), taken by whichever thread is free: for pieces of uneven cost.
template <class Body>
void parallelEach(std::int64_t count, Body&& body)
{
    if (count == 1) {
        throwIfStopRequested();
        body(std::int64_t{0});
        return;
    }
    parallel_detail::FirstFailure failure;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threadsFor(count, 1))
    for (std::int64_t i = 0; i < count; ++i)
        failure.run([&] {
            throwIfStopRequested();
            body(i);
        });
    failure.rethrow();
}
