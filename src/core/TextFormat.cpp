#include "core/TextFormat.h"

#include <cctype>

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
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
            if (end > i + 1 && end < format.size() && format[end] == '}') {
                const std::size_t index = std::stoul(std::string(format.substr(i + 1, end - i - 1)));
                if (index < args.size()) {
                    out += args[index];
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}
