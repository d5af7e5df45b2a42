#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The whole content of a file as bytes, or none when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);
