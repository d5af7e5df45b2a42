#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// A fingerprint of the content tables a run was played with: the 64-bit
// FNV-1a hash of every file under <root>/Json, in path order, names included.
// A replay on other content is refused rather than silently diverging.
class ContentHash {
public:
    static std::string Of(const std::filesystem::path& root);
};
