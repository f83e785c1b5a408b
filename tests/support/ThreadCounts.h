// Results that must not depend on the number of threads: made at 1, 2, 3, 7 and all cores.
#pragma once

#include "Parallel.h"

#include <gtest/gtest.h>
#include <thread>

// The thread counts every such result is made at; 0 stands for the default, all cores.
inline constexpr int threadCountsToCompare[] = {1, 2, 3, 7, 0};

// While it lives, even the smallest work is split between the threads, so that small cases
// take the paths large ones take.
class SplitEvenSmallWork {
public:
    SplitEvenSmallWork() { splitEvenSmallWork(true); }
    ~SplitEvenSmallWork() { splitEvenSmallWork(false); }
    SplitEvenSmallWork(const SplitEvenSmallWork&) = delete;
    SplitEvenSmallWork& operator=(const SplitEvenSmallWork&) = delete;
};

// make() at every thread count, each result equal to the one thread's.
template <class Make>
void expectSameAtEveryThreadCount(Make make)
{
    const SplitEvenSmallWork split;
    const int all = static_cast<int>(std::thread::hardware_concurrency());
    setThreadCount(1);
    const auto single = make();
    for (const int threads : threadCountsToCompare) {
        setThreadCount(threads == 0 ? all : threads);
        EXPECT_TRUE(make() == single) << "with " << (threads == 0 ? all : threads) << " threads";
    }
    setThreadCount(all);
}
