/*
 * Reads typed values out of one JSON object: each key is looked up, its type checked and its value
 * converted. A nested reader points back to its parent, so a path is put together only when it is
 * asked for or an error is raised. A reader refers to the JSON, the parent and the key text
 * without copying them, so all three must outlive it. A failed check on a key ends in Fail, which
 * throws; fields read before that keep their new values.
 */
#include "data/JsonFields.h"

#include "data/JsonError.h"

#include <limits>

namespace {
std::string Found(const nlohmann::json& value) { return ", found " + std::string(value.type_name()); }
}  // namespace

JsonFields::JsonFields(const nlohmann::json& root) : m_object(root) {
    if (!root.is_object()) {
        throw JsonError(JsonPath(), "expected an object" + Found(root));
    }
}

JsonFields::JsonFields(const nlohmann::json& object, const JsonFields* parent, std::string_view key,
                       std::optional<std::size_t> index)
    : m_object(object), m_parent(parent), m_key(key), m_index(index) {}

// Recurses up to the root, whose path is empty, and appends steps on the way back: for element 3
// of the root's "data" the path grows from nothing to data and then data[3].
JsonPath JsonFields::Path() const {
    if (m_parent == nullptr) {
        return {};
    }
    JsonPath path = m_parent->Path();
    path.Key(std::string(m_key));
    if (m_index) {
        path.Index(*m_index);
    }
    return path;
}

void JsonFields::Fail(std::string_view key, std::optional<std::size_t> index, const std::string& problem) const {
    JsonPath path = Path();
    path.Key(std::string(key));
    if (index) {
        path.Index(*index);
    }
    throw JsonError(std::move(path), problem);
}

// A key holding a JSON null is found, not missing, so it fails the type checks instead of keeping
// the default.
const nlohmann::json* JsonFields::Find(std::string_view key) const {
    const auto it = m_object.find(key);
    return it == m_object.end() ? nullptr : &*it;
}

const nlohmann::json* JsonFields::FindObject(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value != nullptr && !value->is_object()) {
        Fail(key, std::nullopt, "expected an object" + Found(*value));
    }
    return value;
}

const nlohmann::json* JsonFields::FindArray(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value != nullptr && !value->is_array()) {
        Fail(key, std::nullopt, "expected an array" + Found(*value));
    }
    return value;
}

int JsonFields::ToInt(const nlohmann::json& value, std::string_view key, std::optional<std::size_t> index) const {
    // The parser stores non-negative integers as unsigned, and is_number_integer() accepts those
    // as well, so they are tested first and compared as unsigned; through int64_t a huge value
    // could turn negative and seem to fit. With a 32-bit int, 3000000000 exceeds 2147483647 and is
    // refused.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(key, index, "integer out of range");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Fail(key, index, "integer out of range");
        }
        return static_cast<int>(number);
    }
    // Floats end here whatever their value, so 2.0 is refused like 2.5. The library's type name
    // for them is just "number", which would not explain the refusal.
    Fail(key, index, "expected an integer" + (value.is_number_float() ? std::string(", found a fraction") : Found(value)));
}

void JsonFields::Read(std::string_view key, int& value) const {
    if (const nlohmann::json* found = Find(key)) {
        value = ToInt(*found, key, std::nullopt);
    }
}

void JsonFields::Read(std::string_view key, bool& value) const {
    if (const nlohmann::json* found = Find(key)) {
        if (!found->is_boolean()) {
            Fail(key, std::nullopt, "expected a boolean" + Found(*found));
        }
        value = found->get<bool>();
    }
}

void JsonFields::Read(std::string_view key, float& value) const {
    if (const nlohmann::json* found = Find(key)) {
        if (!found->is_number()) {
            Fail(key, std::nullopt, "expected a number" + Found(*found));
        }
        // Integers pass the check too, so 2 is read as 2.0f.
        value = found->get<float>();
    }
}

void JsonFields::Read(std::string_view key, std::string& value) const {
    if (const nlohmann::json* found = Find(key)) {
        if (!found->is_string()) {
            Fail(key, std::nullopt, "expected a string" + Found(*found));
        }
        value = found->get_ref<const std::string&>();
    }
}

void JsonFields::Read(std::string_view key, std::vector<int>& values) const {
    if (const nlohmann::json* array = FindArray(key)) {
        // Cleared only once an array is found, so a missing key leaves the default list alone. A
        // bad element throws later, when the list already holds the elements before it.
        values.clear();
        values.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            values.push_back(ToInt((*array)[i], key, i));
        }
    }
}

void JsonFields::Read(std::string_view key, std::optional<std::vector<int>>& values) const {
    if (Find(key) != nullptr) {
        // The empty list is created before the type is checked. An empty array thus gives a
        // present but empty list, distinct from none.
        Read(key, values.emplace());
    }
}

void JsonFields::Read(std::string_view key, std::vector<std::string>& values) const {
    if (const nlohmann::json* array = FindArray(key)) {
        values.clear();
        values.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            const nlohmann::json& element = (*array)[i];
            if (!element.is_string()) {
                Fail(key, i, "expected a string" + Found(element));
            }
            values.push_back(element.get_ref<const std::string&>());
        }
    }
}
