#pragma once

#include "data/JsonPath.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Finds where a value sits in the text of a well-formed JSON document, for
// error lines: the JSON library reports positions only for syntax errors.
class JsonLocator {
public:
    struct Position {
        std::size_t line = 1;    // from 1
        std::size_t column = 1;  // from 1, in bytes
    };

    // The position of the key of the last step when it is an object member
    // (the opening quote; the last one when a key repeats, as the parser keeps
    // that one), of the element when it is an array index; none when the path
    // leads nowhere.
    static std::optional<Position> Find(std::string_view text, const JsonPath& path);

private:
    explicit JsonLocator(std::string_view text) : m_text(text) {}

    std::optional<std::size_t> Walk(const JsonPath& path);
    std::optional<std::size_t> FindMember(std::string_view key, std::size_t& valueAt);
    std::optional<std::size_t> FindElement(std::size_t index);
    std::string_view ReadString();
    void SkipValue();
    void SkipSpace();
    bool At(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }
    Position PositionOf(std::size_t offset) const;

    std::string_view m_text;
    std::size_t m_at = 0;
};
