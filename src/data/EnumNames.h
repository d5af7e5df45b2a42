#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Names of an enumeration's values, for the content tables: a name is matched
// ignoring letter case, and a value prints as the first name given for it
// (so an alias listed after its value never shows).
template <typename E, std::size_t N>
class EnumNames {
public:
    using Entry = std::pair<std::string_view, E>;

    constexpr explicit EnumNames(const Entry (&entries)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            m_entries[i] = entries[i];
        }
    }

    std::optional<E> Parse(std::string_view name) const {
        for (const Entry& entry : m_entries) {
            if (EqualsIgnoreCase(entry.first, name)) {
                return entry.second;
            }
        }
        return std::nullopt;
    }

    // The value's name; a value without a name prints as its number.
    std::string ToString(E value) const {
        for (const Entry& entry : m_entries) {
            if (entry.second == value) {
                return std::string(entry.first);
            }
        }
        return std::to_string(static_cast<long long>(value));
    }

private:
    static constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (Lower(a[i]) != Lower(b[i])) {
                return false;
            }
        }
        return true;
    }

    Entry m_entries[N]{};
};

// Builds the name table of E; the number of names is counted from the list.
template <typename E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const std::pair<std::string_view, E> (&entries)[N]) {
    return EnumNames<E, N>(entries);
}
