#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The header fields of a request or an answer, in the order they came or
// were added. Names compare without regard to case, as HTTP wants.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    bool Has(std::string_view name) const;
    // The first value of `name`; "" when there is none.
    std::string Get(std::string_view name) const;
    std::size_t Count(std::string_view name) const;
    // Replaces every field of `name` with one field.
    void Set(std::string_view name, std::string_view value);
    void Add(std::string_view name, std::string_view value);

    std::size_t Size() const { return m_fields.size(); }
    std::vector<Field>::const_iterator begin() const { return m_fields.begin(); }
    std::vector<Field>::const_iterator end() const { return m_fields.end(); }

    static bool SameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> m_fields;
};
