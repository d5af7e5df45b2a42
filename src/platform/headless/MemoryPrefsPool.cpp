/*
 * Keeps cleared stores in one process-wide list under a mutex, so platforms on different threads
 * can share it.
 */
#include "platform/headless/MemoryPrefsPool.h"

#include <mutex>
#include <vector>

namespace {

struct Spares {
    std::mutex mutex;
    std::vector<std::unique_ptr<KeyValueStore>> stores;
};

Spares& TheSpares() {
    static Spares spares;
    return spares;
}

}  // namespace

std::unique_ptr<KeyValueStore> MemoryPrefsPool::Take() {
    Spares& spares = TheSpares();
    {
        // The lock ends with this block, so opening a new store does not hold up other threads.
        const std::lock_guard lock(spares.mutex);
        if (!spares.stores.empty()) {
            std::unique_ptr<KeyValueStore> store = std::move(spares.stores.back());
            spares.stores.pop_back();
            return store;
        }
    }
    return std::make_unique<KeyValueStore>(KeyValueStore::kInMemoryFile);
}

void MemoryPrefsPool::GiveBack(std::unique_ptr<KeyValueStore> store) {
    if (!store) {
        return;
    }
    // Cleared before it joins the list, where another thread could take it at once.
    store->Clear();
    Spares& spares = TheSpares();
    const std::lock_guard lock(spares.mutex);
    spares.stores.push_back(std::move(store));
}
