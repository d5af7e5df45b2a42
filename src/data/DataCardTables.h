#pragma once

#include "data/DataCardGroup.h"
#include "data/eCardType.h"

#include <memory>
#include <utility>
#include <vector>

// The card tables by kind, in the order the kinds were first registered; a
// new table for a kind takes the old one's place.
class DataCardTables {
public:
    using Entry = std::pair<eCardType, std::shared_ptr<DataCardGroup>>;

    void Set(eCardType type, std::shared_ptr<DataCardGroup> table);
    // The table of `type`, or none.
    std::shared_ptr<DataCardGroup> Find(eCardType type) const;
    // The table of `type` as its own class, or none.
    template <typename T>
    std::shared_ptr<T> FindAs(eCardType type) const {
        return std::dynamic_pointer_cast<T>(Find(type));
    }

    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<Entry> m_entries;
};
