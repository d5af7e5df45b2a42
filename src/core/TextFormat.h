#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Fills the numbered placeholders {0}, {1}, ... of a text from the text tables.
// A doubled brace is a literal brace; a placeholder without an argument is
// left as written, so a content slip shows instead of crashing.
class TextFormat {
public:
    static std::string Format(std::string_view format, std::span<const std::string> args);
    static std::string Format(std::string_view format, const std::vector<std::string>& args) {
        return Format(format, std::span<const std::string>(args));
    }

    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        // The texts stay on the stack: a log line per new card formats one.
        const std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
        return Format(format, std::span<const std::string>(texts));
    }

private:
    static std::string ToText(const std::string& value) { return value; }
    static std::string ToText(std::string_view value) { return std::string(value); }
    static std::string ToText(const char* value) { return value; }
    static std::string ToText(int value) { return std::to_string(value); }
    static std::string ToText(long value) { return std::to_string(value); }
    static std::string ToText(long long value) { return std::to_string(value); }
    static std::string ToText(unsigned value) { return std::to_string(value); }
};
