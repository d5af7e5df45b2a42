/*
 * Copies each array element or object member into its own snapshot, without the member's key;
 * other values give an empty list.
 */
#include "online/DataSnapshot.h"

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (m_value.is_array() || m_value.is_object()) {
        for (const auto& child : m_value) {
            children.emplace_back(child);
        }
    }
    return children;
}
