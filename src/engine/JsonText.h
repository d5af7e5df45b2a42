#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// Parsing JSON that comes from outside (requests, run logs, saved files,
// content tables). The parser itself copes with any nesting, but printing,
// comparing or walking a parsed value recurses once per level, so a document
// nested deeper than a limit is refused before it is parsed.
class JsonText {
public:
    // Far deeper than any document the game or the service writes.
    static constexpr std::size_t kMaxDepth = 64;

    // The deepest nesting of arrays and objects in `text`, counted up to
    // `limit` + 1 (the scan stops there). Brackets inside strings do not count.
    static std::size_t Depth(std::string_view text, std::size_t limit = kMaxDepth);

    // `text` as JSON; a discarded value with `error` set when it nests deeper
    // than `limit` or is not valid JSON.
    static nlohmann::json Parse(std::string_view text, std::string& error, std::size_t limit = kMaxDepth);
    // The same when the caller needs no reason.
    static nlohmann::json Parse(std::string_view text);
};
