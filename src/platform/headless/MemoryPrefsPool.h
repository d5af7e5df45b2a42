#pragma once

#include "engine/KeyValueStore.h"

#include <memory>

// In-memory preference stores kept for the next headless platform. Opening a
// SQLite store (connection, schema, page check) costs far more than a run of
// the simulator spends reading its settings, and a simulator batch opens a
// platform per run; an emptied store given back reads exactly as a new one.
class MemoryPrefsPool {
public:
    // An empty in-memory store: one given back earlier, or a new one.
    static std::unique_ptr<KeyValueStore> Take();
    // Empties `store` and keeps it for the next Take.
    static void GiveBack(std::unique_ptr<KeyValueStore> store);
};
