#include "engine/BlockRecycler.h"

namespace {

// Blocks freed after the lists were given back at thread exit use the heap.
thread_local bool t_closed = false;

}  // namespace

void BlockRecycler::FreeElsewhere(void* block, std::size_t size) noexcept {
    // Gives the lists' blocks back to the heap when the thread ends.
    struct Closer {
        ~Closer() {
            t_closed = true;
            t_lists.open = false;
            for (Block*& head : t_lists.heads) {
                while (head) {
                    Block* next = head->next;
                    ::operator delete(static_cast<void*>(head));
                    head = next;
                }
            }
        }
    };
    if (block_recycler::kRecycle && size > 0 && size <= block_recycler::kLargest && !t_closed &&
        !t_lists.open) {
        // Run once per thread, before its lists first keep a block.
        thread_local Closer closer;
        t_lists.open = true;
        Free(block, size);
        return;
    }
    ::operator delete(block);
}
