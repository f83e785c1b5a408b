// Leaves new elements uninitialised: a large array is first written by all cores, not zeroed by
// one.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace uninitialised_detail {

// Arrays of 4 MiB and more come in huge pages where the system offers them: their first
// writes, spread over the cores, then take a few hundred page faults instead of thousands,
// which contend for one lock.
void* allocate(std::size_t bytes);
void release(void* p, std::size_t bytes);

}  // namespace uninitialised_detail

template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    using value_type = T;
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
    }
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    T* allocate(std::size_t n) { return static_cast<T*>(uninitialised_detail::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { uninitialised_detail::release(p, n * sizeof(T)); }
    template <class U>
    void construct(U* p)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Arguments>
    void construct(U* p, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Arguments>(arguments)...);
    }
};

// A vector whose resize leaves the new elements for their writers.
template <class T>
using UninitialisedVector = std::vector<T, UninitialisedAllocator<T>>;
