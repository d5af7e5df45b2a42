/*
 * Splits a request target into a decoded path and query pairs, and looks up parameters by name.
 * Splitting comes before decoding, so an escaped separator such as %26 stays inside its value.
 * Lookups compare decoded names exactly, case included, and take the first match.
 */
#include "server/HttpRequest.h"

#include <algorithm>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

const std::string* Find(const HttpRequest::Pairs& pairs, std::string_view name) {
    const auto it = std::find_if(pairs.begin(), pairs.end(), [name](const auto& pair) { return pair.first == name; });
    return it == pairs.end() ? nullptr : &it->second;
}

}  // namespace

std::string HttpRequest::Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two more characters after the '%'. The output is not scanned again, so
        // "%2541" gives "%41" and not "A".
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

void HttpRequest::SetTarget(std::string text) {
    // The views below point into `target`, so it has to be in place first and stay unchanged while
    // they are used.
    target = std::move(text);
    const auto mark = target.find('?');
    path = Decode(std::string_view(target).substr(0, mark), false);
    query.clear();
    if (mark == std::string::npos) {
        return;
    }
    std::string_view rest = std::string_view(target).substr(mark + 1);
    // "x=1&y&&z=a+b" gives x = "1", y = "" and z = "a b"; the empty item between the two
    // ampersands is skipped. Only the first '=' splits, so a value may contain more of them.
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view item = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (item.empty()) {
            continue;
        }
        const auto equals = item.find('=');
        query.emplace_back(Decode(item.substr(0, equals), true),
                           equals == std::string_view::npos ? std::string() : Decode(item.substr(equals + 1), true));
    }
}

bool HttpRequest::HasQuery(std::string_view name) const { return Find(query, name) != nullptr; }

std::string HttpRequest::Query(std::string_view name) const {
    const std::string* value = Find(query, name);
    return value ? *value : std::string();
}

std::string HttpRequest::PathParam(std::string_view name) const {
    const std::string* value = Find(pathParams, name);
    return value ? *value : std::string();
}
