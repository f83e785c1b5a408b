// Results that must not depend on the number of threads: made at 1, 2, 3, 7 and all cores.
#pragma once

#include "Parallel.h"

#include <gtest/gtest.h>
#include <thread>

// make() at every thread count, each result equal to the one thread's.
template <class Make>
void expectSameAtEveryThreadCount(Make make)
{
    const int all = static_cast<int>(std::thread::hardware_concurrency());
    setThreadCount(1);
    const auto single = make();
    for (const int threads : {2, 3, 7, all}) {
        setThreadCount(threads);
        EXPECT_TRUE(make() == single) << "with " << threads << " threads";
    }
    setThreadCount(all);
}
