#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace block_recycler {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecycle = false;
#else
inline constexpr bool kRecycle = true;
#endif
inline constexpr std::size_t kGranule = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
inline constexpr std::size_t kLargest = 1024;
inline constexpr std::size_t kClasses = kLargest / kGranule;
// What a list keeps at most: enough for the trees of a few boards, and a
// bound on what an idle thread holds; more goes back to the heap.
inline constexpr std::size_t kCapBytes = 256 * 1024;

// The class of a size, and the size every block of that class has.
constexpr std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
constexpr std::size_t ClassSize(std::size_t index) { return (index + 1) * kGranule; }

// How many blocks each class's list keeps at most.
inline constexpr std::array<std::size_t, kClasses> kCaps = [] {
    std::array<std::size_t, kClasses> caps{};
    for (std::size_t index = 0; index < kClasses; ++index) {
        caps[index] = kCapBytes / ClassSize(index);
    }
    return caps;
}();

}  // namespace block_recycler

// Keeps small blocks given back on lists of the thread, one per size class,
// and hands them out again. Scene trees are built and torn down by the dozen
// each turn, and the general heap is slow with many same-sized blocks freed in
// a burst. Large blocks, and blocks beyond a list's cap, use the heap. Under
// AddressSanitizer every block uses the heap, so stale uses are caught.
//
// Taking a block from a list and putting one on it are inline: most callers
// ask for a size known where they are compiled, so its class is too.
class BlockRecycler {
public:
    BlockRecycler() = delete;

    // A block of at least `size` bytes, aligned as operator new aligns.
    static void* Allocate(std::size_t size) {
        if (!block_recycler::kRecycle || size == 0 || size > block_recycler::kLargest) {
            return ::operator new(size);
        }
        const std::size_t index = block_recycler::ClassOf(size);
        if (Block* block = t_lists.heads[index]) {
            t_lists.heads[index] = block->next;
            --t_lists.counts[index];
            return block;
        }
        return ::operator new(block_recycler::ClassSize(index));
    }
    // Gives back a block from Allocate with the same size.
    static void Free(void* block, std::size_t size) noexcept {
        if (!block) {
            return;
        }
        if (block_recycler::kRecycle && size > 0 && size <= block_recycler::kLargest) {
            const std::size_t index = block_recycler::ClassOf(size);
            // Open only while the thread's lists are arranged to be given back, and not yet given back.
            if (t_lists.open && t_lists.counts[index] < block_recycler::kCaps[index]) {
                t_lists.heads[index] = ::new (block) Block{t_lists.heads[index]};
                ++t_lists.counts[index];
                return;
            }
        }
        FreeElsewhere(block, size);
    }

private:
    struct Block {
        Block* next;
    };

    // Plain data, constant-initialised, so the thread's lists need no
    // construction check on each use, and stay readable after the thread's
    // other objects are gone.
    struct FreeLists {
        std::array<Block*, block_recycler::kClasses> heads;
        std::array<std::size_t, block_recycler::kClasses> counts;
        // Set once the lists are arranged to be given back at thread exit, cleared when they are.
        bool open;
    };
    static inline thread_local constinit FreeLists t_lists{};

    // A block the lists do not take: the first one a thread gives back
    // arranges the lists' release and is kept; the rest go to the heap.
    static void FreeElsewhere(void* block, std::size_t size) noexcept;
};
