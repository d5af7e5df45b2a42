/*
 * Reads a whole file into a string and renames one file over another, reporting failure through
 * the return value.
 */
#include "engine/FileText.h"

#include <cstdio>
#include <unistd.h>

#include <fstream>
#include <sstream>

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets failbit on `text` only, so it yields an empty string.
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
    ::unlink(to.c_str());
#endif
    return ::rename(from.c_str(), to.c_str()) == 0;
}
