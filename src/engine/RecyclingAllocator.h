#pragma once

#include <cstddef>
#include <new>

// An allocator that keeps the single blocks given back to it on a list of its
// thread and hands them out again. Scene trees are built and torn down by the
// dozen each turn, and the general heap is slow with many same-sized blocks
// freed in a burst. Arrays, and blocks beyond the list's cap, use the heap.
// Under AddressSanitizer every block uses the heap, so stale uses are caught.
template <typename T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1 && kRecycle) {
            FreeList& list = List();
            if (list.head) {
                Block* block = list.head;
                list.head = block->next;
                --list.count;
                return reinterpret_cast<T*>(block);
            }
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && kRecycle && !t_closed) {
            FreeList& list = List();
            if (list.count < kCap) {
                Block* block = ::new (static_cast<void*>(p)) Block{list.head};
                list.head = block;
                ++list.count;
                return;
            }
        }
        ::operator delete(p);
    }

    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kRecycle = false;
#else
    static constexpr bool kRecycle = true;
#endif
    // Enough for the trees of a few boards; more goes back to the heap.
    static constexpr std::size_t kCap = 2048;

    struct Block {
        Block* next;
    };
    static_assert(sizeof(T) >= sizeof(Block) && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    struct FreeList {
        Block* head = nullptr;
        std::size_t count = 0;
        ~FreeList() {
            // Blocks freed after the thread's list is gone use the heap.
            t_closed = true;
            while (head) {
                Block* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    };

    static FreeList& List() {
        thread_local FreeList list;
        return list;
    }

    // Trivially destructible, so still readable after the list's destruction at thread exit.
    static inline thread_local bool t_closed = false;
};
