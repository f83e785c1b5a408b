/*
 * Serves small arrays from malloc and large ones from blocks aligned to 2 MiB; free takes back
 * both kinds, so release() needs no size.
 */
#include "UninitialisedAllocator.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace uninitialised_detail {

namespace {

constexpr std::size_t kHuge = 2u << 20;
constexpr std::size_t kLarge = 4u << 20;

std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + kHuge - 1) / kHuge * kHuge;
}

}  // namespace

void* allocate(std::size_t bytes)
{
    if (bytes < kLarge) {
        // malloc(0) may return null, which would look like a failure.
        void* const p = std::malloc(bytes == 0 ? 1 : bytes);
        if (p == nullptr)
            throw std::bad_alloc();
        return p;
    }
    // The size must be a multiple of the alignment: 5 MiB becomes 6 MiB.
    void* const p = std::aligned_alloc(kHuge, roundedUp(bytes));
    if (p == nullptr)
        throw std::bad_alloc();
    // Only a hint: if it is refused, the block works with ordinary pages.
    madvise(p, roundedUp(bytes), MADV_HUGEPAGE);
    return p;
}

void release(void* p, std::size_t)
{
    std::free(p);
}

}  // namespace uninitialised_detail
