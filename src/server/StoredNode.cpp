/*
 * Splits at the first slash only: "scores/a/b" gives root "scores" and key "a/b", while "scores"
 * alone has an empty key.
 */
#include "server/StoredNode.h"

#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

StoredNode StoredNode::Of(const std::string& path, const std::string& json) {
    StoredNode node;
    const auto slash = path.find('/');
    node.root = path.substr(0, slash);
    node.key = slash == std::string::npos ? "" : path.substr(slash + 1);
    node.score = 0;
    if (node.root == "scores") {
        const auto parsed = JsonText::Parse(json);
        // A fractional score such as 12.5 fails this test and leaves 0.
        if (parsed.is_object() && parsed.contains("score") && parsed["score"].is_number_integer()) {
            node.score = parsed["score"].get<std::int64_t>();
        }
    }
    return node;
}
