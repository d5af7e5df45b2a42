/*
 * Looks up and edits header fields by a linear scan of one vector, so repeated names are kept side
 * by side and order is preserved.
 */
#include "server/HttpHeaders.h"

#include <algorithm>
#include <cctype>

bool HttpHeaders::SameName(std::string_view a, std::string_view b) {
    // The casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool HttpHeaders::Has(std::string_view name) const { return Count(name) > 0; }

std::string HttpHeaders::Get(std::string_view name) const {
    const auto it = std::find_if(m_fields.begin(), m_fields.end(),
                                 [name](const Field& field) { return SameName(field.first, name); });
    return it == m_fields.end() ? std::string() : it->second;
}

std::size_t HttpHeaders::Count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(m_fields.begin(), m_fields.end(),
                                                  [name](const Field& field) { return SameName(field.first, name); }));
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
    // The new field goes to the end: setting A on A, B, A leaves B, A. The arguments must not view
    // this object's own fields, which the erase moves or frees.
    std::erase_if(m_fields, [name](const Field& field) { return SameName(field.first, name); });
    Add(name, value);
}

void HttpHeaders::Add(std::string_view name, std::string_view value) { m_fields.emplace_back(name, value); }
