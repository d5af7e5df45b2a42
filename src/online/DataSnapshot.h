#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A value read once from the hosted database.
class DataSnapshot {
public:
    DataSnapshot() = default;
    explicit DataSnapshot(nlohmann::json value) : m_value(std::move(value)) {}

    bool Exists() const { return !m_value.is_null(); }
    // The value as compact JSON text.
    std::string GetRawJsonValue() const { return m_value.dump(); }
    // The child values in the order the database gave them.
    std::vector<DataSnapshot> Children() const;

private:
    nlohmann::json m_value;
};
