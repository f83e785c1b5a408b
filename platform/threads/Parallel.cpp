#include "Parallel.h"

#include <fstream>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// A number read from the start of a small file; -1 when there is none ("max", no file).
long long numberIn(const std::string& path)
{
    std::ifstream file(path);
    long long value = -1;
    if (!(file >> value))
        return -1;
    return value;
}

// Whether this process's cgroup plainly has room for more tasks: no pids limit, or one far
// from reached. False when it cannot tell.
bool cgroupHasRoomFor(int more)
{
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        std::string folder;
        if (line.rfind("0::", 0) == 0)
            folder = "/sys/fs/cgroup" + line.substr(3);
        else if (const std::size_t at = line.find(":pids:"); at != std::string::npos)
            folder = "/sys/fs/cgroup/pids" + line.substr(at + 6);
        else
            continue;
        std::ifstream limitFile(folder + "/pids.max");
        std::string limit;
        if (!(limitFile >> limit))
            continue;  // no pids controller there
        if (limit == "max")
            continue;
        const long long current = numberIn(folder + "/pids.current");
        if (current < 0 || current + more >= std::stoll(limit))
            return false;
    }
    return true;
}

// Whether wanted threads more can plainly be made, without trying: the user's process limit
// (ulimit -u, which root is not held to) is above every thread the system runs, and the
// cgroup has room. Cheaper than making them.
bool plainlyRoomFor(int more)
{
    struct rlimit processes;
    if (::geteuid() != 0 && ::getrlimit(RLIMIT_NPROC, &processes) == 0 && processes.rlim_cur != RLIM_INFINITY) {
        // The fourth field of /proc/loadavg: "running/total" threads of the whole system.
        std::ifstream load("/proc/loadavg");
        std::string a, b, c, threads;
        if (!(load >> a >> b >> c >> threads) || threads.find('/') == std::string::npos)
            return false;
        const long long total = std::stoll(threads.substr(threads.find('/') + 1));
        if (total + more >= static_cast<long long>(processes.rlim_cur))
            return false;
    }
    return cgroupHasRoomFor(more);
}

std::mutex gate;

void* waitAtGate(void*)
{
    const std::lock_guard<std::mutex> passed(gate);
    return nullptr;
}

}  // namespace

int threadsThatCanBeMade(int wanted)
{
    if (wanted <= 1 || plainlyRoomFor(wanted))
        return std::max(wanted, 1);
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
