/*
 * Converts a score record to and from JSON text. FromJson reads run_id but ToJson leaves it out,
 * so a round trip loses it.
 */
#include "online/DBScore.h"

#include "online/RecordJson.h"

std::string DBScore::ToJson() const {
    // Keeps insertion order; plain json would sort the keys and put character_type first.
    nlohmann::ordered_json json;
    json["unique_id"] = unique_id;
    json["display_name"] = display_name;
    json["score"] = score;
    json["character_type"] = character_type;
    return json.dump();
}

DBScore DBScore::FromJson(const std::string& text) {
    const nlohmann::json json = RecordJson::Object(text);
    DBScore score(RecordJson::Text(json, "unique_id"), RecordJson::Text(json, "display_name"),
                  RecordJson::Integer(json, "score"), static_cast<int>(RecordJson::Integer(json, "character_type")));
    score.run_id = RecordJson::Text(json, "run_id");
    return score;
}
