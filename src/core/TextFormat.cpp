/*
 * Reads the format once from left to right, copies it to the output and puts args[n] in place of a
 * well-formed {n}. Inserted text is not scanned again, so braces inside an argument come out
 * unchanged.
 */
#include "core/TextFormat.h"

#include <cctype>

namespace {

// The number of a placeholder's digits; a number too long to read safely goes
// through std::stoul, which reports its overflow.
std::size_t PlaceholderIndex(std::string_view digits) {
    if (digits.size() > 9) {
        return std::stoul(std::string(digits));
    }
    std::size_t index = 0;
    for (const char digit : digits) {
        index = index * 10 + static_cast<std::size_t>(digit - '0');
    }
    return index;
}

}  // namespace

std::string TextFormat::Format(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the first
        // argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t end = i + 1;
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) {
                ++end;
            }
            // At least one digit and a closing brace are required; "{}", "{a}" and an unfinished
            // "{0" stay plain text.
            if (end > i + 1 && end < format.size() && format[end] == '}') {
                const std::size_t index = PlaceholderIndex(format.substr(i + 1, end - i - 1));
                if (index < args.size()) {
                    out += args[index];
                    // The index now stands on the closing brace, and the loop's own step moves
                    // past it.
                    i = end;
                    continue;
                }
            }
        }
        // For an unfilled placeholder only the opening brace is copied here and the rest follows
        // as ordinary characters, so "{3}" with one argument comes out as "{3}".
        out += c;
    }
    return out;
}
