/*
 * Converts player actions to one-key JSON objects and back. Reading goes from the object form,
 * which insists on a single key, to the key and value form, which checks the value's shape. Bad
 * input throws nothing here: it yields no command and a message that quotes what was received.
 */
#include "command/Command.h"

#include <nlohmann/json.hpp>

namespace {

// The type is tested first because get<bool> throws on other types; 1 and "true" are refused.
bool IsTrue(const nlohmann::json& value) { return value.is_boolean() && value.get<bool>(); }

// Accepts whole numbers from -1000000 to 1000000, so the cast to int cannot overflow; 2.0 is
// refused as a floating-point value.
std::optional<int> SmallInt(const nlohmann::json& value) {
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    const auto number = value.get<long long>();
    if (number < -1000000 || number > 1000000) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

}  // namespace

nlohmann::json Command::ToJson() const {
    switch (type) {
        // The inner pair of numbers becomes an array while the outer pair becomes an object,
        // giving {"tap": [1, 2]} for row 1, column 2.
        case eType::Tap: return {{"tap", {cell.row, cell.col}}};
        case eType::Skill: return {{"skill", slot}};
        case eType::Item: return {{"item", slot}};
        case eType::Offer: return {{"offer", slot}};
        case eType::OfferClose: return {{"offer_close", true}};
        case eType::Revive: return {{"revive", true}};
        case eType::Retry: return {{"retry", true}};
    }
    // An empty object has no key, so FromJson refuses it.
    return nlohmann::json::object();
}

std::optional<Command> Command::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || json.size() != 1) {
        error = "a command is an object with exactly one key, got " + json.dump();
        return std::nullopt;
    }
    const auto entry = json.begin();
    return FromJson(entry.key(), entry.value(), error);
}

std::optional<Command> Command::FromJson(const std::string& key, const nlohmann::json& value, std::string& error) {
    if (key == "tap") {
        const bool pair = value.is_array() && value.size() == 2;
        // Elements are read only once the array is known to hold two; whether the cell lies on the
        // board is not checked here.
        const auto row = pair ? SmallInt(value[0]) : std::nullopt;
        const auto col = pair ? SmallInt(value[1]) : std::nullopt;
        if (!row || !col) {
            error = "\"tap\" needs a cell [row, col], got " + value.dump();
            return std::nullopt;
        }
        return Tap(CellIndex(*row, *col));
    }
    if (key == "skill" || key == "item" || key == "offer") {
        const auto number = SmallInt(value);
        if (!number || *number < 0) {
            error = "\"" + key + "\" needs a slot number, got " + value.dump();
            return std::nullopt;
        }
        return key == "skill" ? Skill(*number) : key == "item" ? Item(*number) : Offer(*number);
    }
    if (key == "offer_close" || key == "revive" || key == "retry") {
        if (!IsTrue(value)) {
            error = "\"" + key + "\" takes true, got " + value.dump();
            return std::nullopt;
        }
        return key == "offer_close" ? OfferClose() : key == "revive" ? Revive() : Retry();
    }
    error = "unknown command \"" + key + "\"";
    return std::nullopt;
}
