/*
 * Converts a player record to JSON and back, formats it as text, and picks the name that new
 * records carry.
 */
#include "online/DBUser.h"

#include "core/GVar.h"
#include "core/Singleton.h"
#include "online/CloudAPI.h"
#include "online/PlayGame.h"
#include "online/RecordJson.h"

std::string DBUser::ToJson() const {
    // Ordered so that the keys come out as inserted rather than sorted.
    nlohmann::ordered_json json;
    json["display_name"] = display_name;
    json["gold"] = gold;
    json["unlock_character_3"] = unlock_character_3;
    return json.dump();
}

DBUser DBUser::FromJson(const std::string& text) {
    const nlohmann::json json = RecordJson::Object(text);
    return DBUser(RecordJson::Text(json, "display_name"), RecordJson::Integer(json, "gold"),
                  RecordJson::Flag(json, "unlock_character_3"));
}

std::string DBUser::ToString() const {
    // For example, "Ann" with 120 gold and the character unlocked gives "DBUser Ann/120/True".
    return "DBUser " + display_name + "/" + std::to_string(gold) + "/" + (unlock_character_3 ? "True" : "False");
}

std::string DBUser::GetDisplayName() {
    // The services are asked only while the singleton exists; before or after that the placeholder
    // is returned.
    if (Singleton::Get()) {
        if (std::string name = GVar::GS().UserName(); !name.empty()) {
            return name;
        }
        if (std::string name = GVar::Cloud().UserName(); !name.empty()) {
            return name;
        }
    }
    return "???";
}
