#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The shapes of the records players write: exactly the record's keys with
// their JSON types, written back compact in the record's key order.
class RecordShape {
public:
    // A player record: display_name (string), gold (64-bit integer),
    // unlock_character_3 (boolean).
    static std::optional<nlohmann::ordered_json> User(const nlohmann::json& body, std::string& error);
    // A best-score record: unique_id (string, equal to `uid`), display_name
    // (string), score (64-bit integer), character_type (32-bit integer). A
    // "run_id" in `body` is left out: the service fills it in.
    static std::optional<nlohmann::ordered_json> Score(const nlohmann::json& body, const std::string& uid,
                                                       std::string& error);
};
