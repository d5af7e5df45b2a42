#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The whole content of a file as bytes, or none when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

// Moves `from` over `to`, as rename(2) does; false with errno set when it
// fails. In the browser's file system a file replaced by a rename stays
// findable by its name once its successor is deleted (a deleted run log or
// credential would come back), so there the old file is removed first.
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
