/*
 * Draws a trash record by a uniform index, without using dice weights.
 */
#include "data/DataTrashGroup.h"

#include "engine/Random.h"

DataTrashRef DataTrashGroup::Any() const { return Any(Random::Rules()); }

DataTrashRef DataTrashGroup::Any(Random& random) const {
    if (data.empty()) {
        return nullptr;
    }
    // The upper bound is exclusive, so the index stays inside the table.
    const int index = random.Range(0, static_cast<int>(data.size()));
    return data[static_cast<std::size_t>(index)];
}
