#pragma once

#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Lenient reads of a record's keys: a missing or mistyped key gives the default.
namespace RecordJson {

inline std::string Text(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline std::int64_t Integer(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

inline bool Flag(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

// The object parsed from `text`, or an empty object when it is not one.
inline nlohmann::json Object(const std::string& text) {
    auto json = JsonText::Parse(text);
    return json.is_object() ? json : nlohmann::json::object();
}

}  // namespace RecordJson
