/*
 * Works out how many threads parallel work may use, from the CPU affinity mask, an explicit
 * setting and the address space limit.
 */
#include "Parallel.h"

#include <sched.h>
#include <sys/resource.h>
#include <thread>

namespace parallel_detail {

int allCores()
{
    // The cores this process may run on (taskset, a container's share), else all there are.
    cpu_set_t cores;
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return CPU_COUNT(&cores);
    // hardware_concurrency() may return 0 when it cannot tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace parallel_detail

void setThreadCount(int threads)
{
    // At least 1 is stored, since 0 means not set and would bring back all cores.
    parallel_detail::chosenThreads.store(std::max(threads, 1), std::memory_order_relaxed);
}

int defaultThreadCount()
{
    const int cores = parallel_detail::allCores();
    struct rlimit space, stack;
    if (::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY)
        return cores;
    const rlim_t stackBytes =
        ::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY ? stack.rlim_cur : 8 << 20;
    // An eighth of the limit may go to stacks: 1 GiB with 8 MiB stacks gives 128 / 8 = 16 extra
    // threads, 17 in all.
    const rlim_t extra = space.rlim_cur / 8 / (stackBytes > 0 ? stackBytes : 1);
    return static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(cores), 1 + extra));
}
