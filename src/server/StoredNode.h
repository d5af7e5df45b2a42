#pragma once

#include <cstdint>
#include <string>

// A node of the tree as both stores keep it: the path split into its root and
// key columns, and for a child of "scores" its score as the ordering column.
struct StoredNode {
    std::string root;
    std::string key;    // "" for a root node
    std::int64_t score; // the integer member "score" of a child of "scores"; 0 for anything else

    static StoredNode Of(const std::string& path, const std::string& json);
};
