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

// The class of a size, and the size every block of that class has.
constexpr std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
constexpr std::size_t ClassSize(std::size_t index) { return (index + 1) * kGranule; }

// How many blocks each class's list keeps at most.
constexpr std::array<std::size_t, kClasses> kCaps = [] {
    std::array<std::size_t, kClasses> caps{};
    for (std::size_t index = 0; index < kClasses; ++index) {
        caps[index] = kCapBytes / ClassSize(index);
    }
    return caps;
}();

// Plain data, so the thread's lists need no construction check on each use,
// and stay readable after the thread's other objects are gone.
struct FreeLists {
    std::array<Block*, kClasses> heads;
    std::array<std::size_t, kClasses> counts;
    bool closerArranged;
};
thread_local FreeLists t_lists{};
// Blocks freed after the lists were given back at thread exit use the heap.
thread_local bool t_closed = false;

// Gives the lists' blocks back to the heap when the thread ends.
struct Closer {
    ~Closer() {
        t_closed = true;
        for (Block*& head : t_lists.heads) {
            while (head) {
                Block* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

// Run once per thread, before its lists first keep a block.
void ArrangeClosing() {
    thread_local Closer closer;
    t_lists.closerArranged = true;
}

}  // namespace

void* BlockRecycler::Allocate(std::size_t size) {
    if (!kRecycle || size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    // Once the lists are closed they are empty, and every block comes from the heap.
    const std::size_t index = ClassOf(size);
    if (Block* block = t_lists.heads[index]) {
        t_lists.heads[index] = block->next;
        --t_lists.counts[index];
        return block;
    }
    return ::operator new(ClassSize(index));
}

void BlockRecycler::Free(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    if (kRecycle && size > 0 && size <= kLargest && !t_closed) {
        const std::size_t index = ClassOf(size);
        if (t_lists.counts[index] < kCaps[index]) {
            if (!t_lists.closerArranged) {
                ArrangeClosing();
            }
            t_lists.heads[index] = ::new (block) Block{t_lists.heads[index]};
            ++t_lists.counts[index];
            return;
        }
    }
    ::operator delete(block);
}
