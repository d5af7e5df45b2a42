#include "server/RecordShape.h"

#include "server/DisplayName.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

using json = nlohmann::json;

enum class eKind { String, Int64, Int32, Bool };

struct Field {
    const char* key;
    eKind kind;
};

bool HasKind(const json& value, eKind kind) {
    switch (kind) {
    case eKind::String:
        return value.is_string();
    case eKind::Bool:
        return value.is_boolean();
    case eKind::Int64:
        // Unsigned values above the signed range are stored unsigned by the parser.
        return value.is_number_integer() &&
               (!value.is_number_unsigned() ||
                value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    case eKind::Int32:
        return HasKind(value, eKind::Int64) && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
               value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

const char* KindName(eKind kind) {
    switch (kind) {
    case eKind::String:
        return "a string";
    case eKind::Bool:
        return "a boolean";
    case eKind::Int64:
        return "a 64-bit integer";
    case eKind::Int32:
        return "a 32-bit integer";
    }
    return "";
}

std::optional<nlohmann::ordered_json> Shaped(const json& body, std::initializer_list<Field> fields,
                                             const char* record, std::string& error) {
    if (!body.is_object()) {
        error = std::string("a ") + record + " is a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : body.items()) {
        bool known = false;
        for (const Field& field : fields) {
            known = known || key == field.key;
        }
        if (!known) {
            error = std::string("a ") + record + " has no key " + json(key).dump();
            return std::nullopt;
        }
    }
    nlohmann::ordered_json shaped = nlohmann::ordered_json::object();
    for (const Field& field : fields) {
        const auto it = body.find(field.key);
        if (it == body.end()) {
            error = std::string("a ") + record + " needs the key \"" + field.key + "\"";
            return std::nullopt;
        }
        if (!HasKind(*it, field.kind)) {
            error = std::string("\"") + field.key + "\" of a " + record + " is " + KindName(field.kind);
            return std::nullopt;
        }
        shaped[field.key] = *it;
    }
    return shaped;
}

// The record with its "display_name" (which other players see) in its one spelling; none when it cannot be shown.
std::optional<nlohmann::ordered_json> WithShownName(std::optional<nlohmann::ordered_json> record, std::string& error) {
    if (!record) {
        return record;
    }
    auto name = DisplayName::Normalize((*record)["display_name"].get_ref<const std::string&>(), true, error);
    if (!name) {
        error = "\"display_name\": " + error;
        return std::nullopt;
    }
    (*record)["display_name"] = std::move(*name);
    return record;
}

}  // namespace

std::optional<nlohmann::ordered_json> RecordShape::User(const json& body, std::string& error) {
    return WithShownName(
        Shaped(body, {{"display_name", eKind::String}, {"gold", eKind::Int64}, {"unlock_character_3", eKind::Bool}},
               "player record", error),
        error);
}

std::optional<nlohmann::ordered_json> RecordShape::Score(const json& body, const std::string& uid,
                                                         std::string& error) {
    // The service names the run behind a score itself; a "run_id" the player sends means nothing.
    json sent = body;
    if (sent.is_object()) {
        sent.erase("run_id");
    }
    auto shaped = Shaped(sent,
                         {{"unique_id", eKind::String},
                          {"display_name", eKind::String},
                          {"score", eKind::Int64},
                          {"character_type", eKind::Int32}},
                         "score record", error);
    if (shaped && (*shaped)["unique_id"] != uid) {
        error = "\"unique_id\" of a score record is the user id of its path";
        return std::nullopt;
    }
    return WithShownName(std::move(shaped), error);
}
