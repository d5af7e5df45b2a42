#pragma once

#include <cstddef>

// Keeps small blocks given back on lists of the thread, one per size class,
// and hands them out again. Scene trees are built and torn down by the dozen
// each turn, and the general heap is slow with many same-sized blocks freed in
// a burst. Large blocks, and blocks beyond a list's cap, use the heap. Under
// AddressSanitizer every block uses the heap, so stale uses are caught.
class BlockRecycler {
public:
    BlockRecycler() = delete;

    // A block of at least `size` bytes, aligned as operator new aligns.
    static void* Allocate(std::size_t size);
    // Gives back a block from Allocate with the same size.
    static void Free(void* block, std::size_t size) noexcept;
};
