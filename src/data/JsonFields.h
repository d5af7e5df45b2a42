#pragma once

#include "data/JsonPath.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Binds the keys of one JSON object onto a record's fields. Each record lists
// its fields once, in its Map(JsonFields&): a missing key keeps the field's
// default, keys no record reads are ignored, and a value of the wrong type
// throws a JsonError naming the value's path ("data[3].hp").
class JsonFields {
public:
    // The fields of the document root, which must be an object.
    explicit JsonFields(const nlohmann::json& root);

    void Read(std::string_view key, int& value) const;
    void Read(std::string_view key, bool& value) const;
    void Read(std::string_view key, float& value) const;
    void Read(std::string_view key, std::string& value) const;
    void Read(std::string_view key, std::vector<int>& values) const;
    void Read(std::string_view key, std::vector<std::string>& values) const;
    // As above; stays none when the key is missing.
    void Read(std::string_view key, std::optional<std::vector<int>>& values) const;

    // A nested object mapped by the record's own Map().
    template <typename T>
    void ReadObject(std::string_view key, T& record) const {
        if (const nlohmann::json* value = FindObject(key)) {
            record.Map(JsonFields(*value, this, key, std::nullopt));
        }
    }

    // An array of objects, each mapped onto a new record by its Map().
    template <typename T>
    void ReadList(std::string_view key, std::vector<std::shared_ptr<T>>& records) const {
        const nlohmann::json* array = FindArray(key);
        if (array == nullptr) {
            return;
        }
        records.clear();
        records.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            const nlohmann::json& element = (*array)[i];
            if (!element.is_object()) {
                Fail(key, i, "expected an object, found " + std::string(element.type_name()));
            }
            auto record = std::make_shared<T>();
            record->Map(JsonFields(element, this, key, i));
            records.push_back(std::move(record));
        }
    }

    // The path of this object from the document root.
    JsonPath Path() const;

private:
    JsonFields(const nlohmann::json& object, const JsonFields* parent, std::string_view key,
               std::optional<std::size_t> index);

    const nlohmann::json* Find(std::string_view key) const;
    const nlohmann::json* FindObject(std::string_view key) const;
    const nlohmann::json* FindArray(std::string_view key) const;
    int ToInt(const nlohmann::json& value, std::string_view key, std::optional<std::size_t> index) const;
    [[noreturn]] void Fail(std::string_view key, std::optional<std::size_t> index, const std::string& problem) const;

    const nlohmann::json& m_object;
    const JsonFields* m_parent = nullptr;
    std::string_view m_key;
    std::optional<std::size_t> m_index;
};
