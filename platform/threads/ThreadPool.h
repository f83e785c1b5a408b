// The threads parallel work runs on: made when work first needs them, never more than asked
// for, and, where the system lets no more be made (ulimit -u, a cgroup's pids limit), as many
// as could be: a thread that cannot be made is done without, never the end of the process.
// Idle threads sleep. Several threads may hand work to the pool at once, and a piece of work
// may hand it more: whoever hands work in does its pieces too, so nothing waits on a thread
// that is not working.
#pragma once

#include <cstdint>
#include <functional>

namespace parallel_detail {

// body(piece) for every piece in [0, pieces), on the calling thread and at most helpers of
// the pool's threads, each piece on one thread. Once a piece has thrown, pieces not yet
// started are skipped; the first exception is thrown again once every started piece has ended.
void runPieces(std::int64_t pieces, int helpers, const std::function<void(std::int64_t)>& body);

}  // namespace parallel_detail
