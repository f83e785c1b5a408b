#include "Parallel.h"

#include <mutex>
#include <pthread.h>
#include <sys/resource.h>
#include <vector>

namespace {

std::mutex gate;

void* waitAtGate(void*)
{
    const std::lock_guard<std::mutex> passed(gate);
    return nullptr;
}

}  // namespace

int threadsThatCanBeMade(int wanted)
{
    if (wanted <= 1)
        return 1;
    std::vector<pthread_t> made;
    made.reserve(static_cast<std::size_t>(wanted - 1));
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
        return 1;
    ::pthread_attr_setstacksize(&attributes, 64 << 10);  // the probe's threads do nothing
    {
        const std::lock_guard<std::mutex> closed(gate);
        for (int i = 1; i < wanted; ++i) {
            pthread_t thread;
            if (::pthread_create(&thread, &attributes, waitAtGate, nullptr) != 0)
                break;
            made.push_back(thread);
        }
    }
    for (const pthread_t thread : made)
        ::pthread_join(thread, nullptr);
    ::pthread_attr_destroy(&attributes);
    return 1 + static_cast<int>(made.size());
}

void setThreadCount(int threads, int keptFree)
{
    const int wanted = std::max(threads, 1) + std::max(keptFree, 0);
    parallel_detail::chosenThreads = std::max(threadsThatCanBeMade(wanted) - std::max(keptFree, 0), 1);
    parallel_detail::threadLimit.reset();
    parallel_detail::threadLimit = std::make_unique<tbb::global_control>(
        tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(parallel_detail::chosenThreads));
}

int defaultThreadCount()
{
    const int cores = tbb::info::default_concurrency();
    struct rlimit space, stack;
    if (::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY)
        return cores;
    const rlim_t stackBytes =
        ::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY ? stack.rlim_cur : 8 << 20;
    const rlim_t extra = space.rlim_cur / 8 / (stackBytes > 0 ? stackBytes : 1);
    return static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(cores), 1 + extra));
}
