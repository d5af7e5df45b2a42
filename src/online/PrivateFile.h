#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A small file in the player's data folder that only its owner may read or
// write (mode 0600): sign-in credentials, the embedded service's secret.
class PrivateFile {
public:
    // Replaces the file as a whole (written beside it, then renamed); false when that failed.
    static bool Write(const std::filesystem::path& file, const std::string& text);
    // The file's text, or none when it is missing or unreadable. A file that
    // others could read is narrowed to its owner first.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    static void Remove(const std::filesystem::path& file);
};
