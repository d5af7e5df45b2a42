/*
 * Turns typed allocation requests into byte counts for BlockRecycler, keeping no state of its own,
 * so memory from one instance can be freed through another, even one for a different type.
 */
#pragma once

#include "engine/BlockRecycler.h"

#include <cstddef>
#include <new>

// A standard allocator over BlockRecycler, for the scene objects std::allocate_shared makes.
template <typename T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(BlockRecycler::Allocate(n * sizeof(T)));
    }
    // Callers must pass the same n as to allocate.
    void deallocate(T* p, std::size_t n) noexcept { BlockRecycler::Free(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};
