/*
 * Follows a path through the raw document text and turns the offset reached into a line and
 * column. The helpers share one cursor, m_at: after each step it stands at the start of the value
 * found, where the next step expects an object or array to open. Syntax is barely checked on the
 * way, so the text must be a document the JSON parser accepts.
 */
#include "data/JsonLocator.h"

#include <nlohmann/json.hpp>

namespace {

// The key a raw string literal (without its quotes) stands for.
bool KeyEquals(std::string_view raw, std::string_view key) {
    if (raw.find('\\') == std::string_view::npos) {
        return raw == key;
    }
    const std::string literal = "\"" + std::string(raw) + "\"";
    return nlohmann::json::parse(literal, nullptr, false).get_ref<const std::string&>() == key;
}

}  // namespace

std::optional<JsonLocator::Position> JsonLocator::Find(std::string_view text, const JsonPath& path) {
    JsonLocator locator(text);
    // A UTF-8 byte order mark is not white space to SkipSpace, so the cursor has to start behind
    // it to reach the root value.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        locator.m_at = 3;
    }
    if (const auto offset = locator.Walk(path)) {
        return locator.PositionOf(*offset);
    }
    return std::nullopt;
}

std::optional<std::size_t> JsonLocator::Walk(const JsonPath& path) {
    SkipSpace();
    // An empty path skips the loop and yields the start of the root value.
    std::size_t found = m_at;
    for (const JsonPath::Step& step : path.Steps()) {
        if (const auto* key = std::get_if<std::string>(&step)) {
            std::size_t valueAt = 0;
            const auto keyAt = FindMember(*key, valueAt);
            if (!keyAt) {
                return std::nullopt;
            }
            // The key's place is what gets reported, while the walk goes on from the value.
            found = *keyAt;
            m_at = valueAt;
        } else {
            const auto elementAt = FindElement(std::get<std::size_t>(step));
            if (!elementAt) {
                return std::nullopt;
            }
            found = *elementAt;
            m_at = *elementAt;
        }
    }
    return found;
}

std::optional<std::size_t> JsonLocator::FindMember(std::string_view key, std::size_t& valueAt) {
    if (!At('{')) {
        return std::nullopt;
    }
    ++m_at;
    std::optional<std::size_t> keyAt;
    for (SkipSpace(); At('"'); SkipSpace()) {
        const std::size_t start = m_at;
        const std::string_view raw = ReadString();
        SkipSpace();
        ++m_at;  // ':'
        SkipSpace();
        // The scan continues after a match so that a repeated key overwrites the earlier one. It
        // ends behind the last member, which is why the value's offset is handed back separately.
        if (KeyEquals(raw, key)) {
            keyAt = start;
            valueAt = m_at;
        }
        SkipValue();
        SkipSpace();
        if (At(',')) {
            ++m_at;
        }
    }
    return keyAt;
}

std::optional<std::size_t> JsonLocator::FindElement(std::size_t index) {
    if (!At('[')) {
        return std::nullopt;
    }
    ++m_at;
    for (std::size_t i = 0;; ++i) {
        SkipSpace();
        // An index past the end stops here: in [4, 5], index 2 meets the closing bracket and gives
        // none.
        if (m_at >= m_text.size() || At(']')) {
            return std::nullopt;
        }
        if (i == index) {
            return m_at;
        }
        SkipValue();
        SkipSpace();
        if (At(',')) {
            ++m_at;
        }
    }
}

std::string_view JsonLocator::ReadString() {
    const std::size_t start = ++m_at;
    while (m_at < m_text.size() && m_text[m_at] != '"') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. This can step beyond the text, hence the std::min below.
        m_at += m_text[m_at] == '\\' ? 2 : 1;
    }
    const std::string_view raw = m_text.substr(start, std::min(m_at, m_text.size()) - start);
    ++m_at;
    return raw;
}

// Nesting is tracked by depth: for [1,{"a":2}] it goes 1, 2, 1, 0, and the last bracket ends the
// value. A number or literal has no closing character, so it ends before the comma or bracket that
// follows at depth 0.
void JsonLocator::SkipValue() {
    int depth = 0;
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c == '"') {
            ReadString();
        } else if (c == '{' || c == '[') {
            ++depth;
            ++m_at;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                return;
            }
            --depth;
            ++m_at;
        } else if (c == ',' && depth == 0) {
            return;
        } else {
            ++m_at;
        }
        if (depth == 0 && (c == '"' || c == '}' || c == ']')) {
            return;
        }
    }
}

void JsonLocator::SkipSpace() {
    while (m_at < m_text.size() &&
           (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r')) {
        ++m_at;
    }
}

JsonLocator::Position JsonLocator::PositionOf(std::size_t offset) const {
    Position position;
    for (std::size_t i = 0; i < offset && i < m_text.size(); ++i) {
        if (m_text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}
