/*
 * Copies the file in binary mode, so line endings stay unchanged, and tells an empty file from a
 * failed read.
 */
#include "engine/FileText.h"

#include <fstream>
#include <sstream>

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}
