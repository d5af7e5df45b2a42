/*
 * Measures bracket depth on the raw characters first and hands the text to nlohmann::json only
 * when it is within the limit; refusals and parse errors both come back as discarded values.
 */
#include "engine/JsonText.h"

std::size_t JsonText::Depth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // The next character is skipped, so an escaped quote does not end the string.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                // With limit 2, "[[[" returns 3 here, enough for Parse to refuse it.
                return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer at depth 0 is ignored, as the unsigned count would wrap; mismatched
            // brackets are left to the parser.
            --depth;
        }
    }
    return deepest;
}

nlohmann::json JsonText::Parse(std::string_view text, std::string& error, std::size_t limit) {
    if (Depth(text, limit) > limit) {
        error = "the JSON nests deeper than " + std::to_string(limit) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

nlohmann::json JsonText::Parse(std::string_view text) {
    std::string error;
    return Parse(text, error);
}
