#include "engine/BlockRecycler.h"

#include <array>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

constexpr std::size_t kGranule = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGranule;
// What a list keeps at most: enough for the trees of a few boards, and a
// bound on what an idle thread holds; more goes back to the heap.
constexpr std::size_t kCapBytes = 256 * 1024;

struct Block {
    Block* next;
};

// Blocks freed after the thread's lists are gone use the heap. Trivially
// destructible, so still readable after the lists' destruction at thread exit.
thread_local bool t_closed = false;

struct FreeLists {
    std::array<Block*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};

    ~FreeLists() {
        t_closed = true;
        for (Block*& head : heads) {
            while (head) {
                Block* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

// The class of a size, and the size every block of that class has.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
std::size_t ClassSize(std::size_t index) { return (index + 1) * kGranule; }

}  // namespace

void* BlockRecycler::Allocate(std::size_t size) {
    if (!kRecycle || size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    const std::size_t index = ClassOf(size);
    if (!t_closed) {
        FreeLists& lists = Lists();
        if (Block* block = lists.heads[index]) {
            lists.heads[index] = block->next;
            --lists.counts[index];
            return block;
        }
    }
    return ::operator new(ClassSize(index));
}

void BlockRecycler::Free(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    if (kRecycle && size > 0 && size <= kLargest && !t_closed) {
        const std::size_t index = ClassOf(size);
        FreeLists& lists = Lists();
        if (lists.counts[index] < kCapBytes / ClassSize(index)) {
            lists.heads[index] = ::new (block) Block{lists.heads[index]};
            ++lists.counts[index];
            return;
        }
    }
    ::operator delete(block);
}
