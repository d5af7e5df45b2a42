/*
 * Keeps one table per kind in a vector searched from the front. Find() shares ownership, so a
 * table replaced later by Set() lives on for its holders.
 */
#include "data/DataCardTables.h"

void DataCardTables::Set(eCardType type, std::shared_ptr<DataCardGroup> table) {
    for (Entry& entry : m_entries) {
        if (entry.first == type) {
            entry.second = std::move(table);
            return;
        }
    }
    m_entries.emplace_back(type, std::move(table));
}

std::shared_ptr<DataCardGroup> DataCardTables::Find(eCardType type) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == type) {
            return entry.second;
        }
    }
    return nullptr;
}
