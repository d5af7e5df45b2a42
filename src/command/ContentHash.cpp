/*
 * Folds the relative name and the bytes of each regular file below the Json folder into one
 * running hash and returns it as text. Directory iteration has no guaranteed order, so the paths
 * are sorted first; otherwise equal content could give different results.
 */
#include "command/ContentHash.h"

#include "engine/FileText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ULL;
constexpr std::uint64_t kPrime = 1099511628211ULL;

void Mix(std::uint64_t& hash, const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Without the cast a byte of 0x80 or more could be sign-extended where char is signed and
        // change the upper bits too.
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= kPrime;
    }
}

}  // namespace

std::string ContentHash::Of(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    const auto tables = root / "Json";
    for (auto it = std::filesystem::recursive_directory_iterator(tables, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kOffset;
    for (const auto& file : files) {
        const std::string name = std::filesystem::relative(file, tables, error).generic_string();
        Mix(hash, name.data(), name.size() + 1);  // the terminating zero separates name and bytes
        const std::string bytes = ReadFileText(file).value_or(std::string());
        Mix(hash, bytes.data(), bytes.size());
    }
    // Sixteen hex digits, padded with leading zeros, and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
