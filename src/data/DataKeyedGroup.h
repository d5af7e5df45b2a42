#pragma once

#include "data/IDataGroup.h"
#include "data/JsonError.h"
#include "data/JsonFields.h"
#include "data/RuleCheck.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A table of texts under unique keys (texts, tooltips). After completion the
// records live in the dictionary only; `data` is emptied.
template <typename T>
class DataKeyedGroup : public IDataGroup {
public:
    using Ref = std::shared_ptr<T>;

    std::vector<Ref> data;

    void Map(const JsonFields& fields) { fields.ReadList("data", data); }

    // Builds the dictionary; a record without an id or with an id seen before
    // ends the load.
    void PostSerialize(ResourceStore&) override {
        m_dict.clear();
        for (std::size_t i = 0; i < data.size(); ++i) {
            const Ref& record = data[i];
            if (record->id.empty()) {
                throw JsonError(JsonPath().Key("data").Index(i), "a record without an id");
            }
            if (!m_dict.emplace(record->id, record).second) {
                throw JsonError(JsonPath().Key("data").Index(i).Key("id"), "duplicate id \"" + record->id + "\"");
            }
        }
        data.clear();
    }

    void CheckRules(RuleCheck& check) const override { check.Require(!m_dict.empty(), "the table must not be empty"); }

    // The records, ordered by id.
    std::vector<IDataRef> GetJson() const override {
        std::vector<IDataRef> records;
        records.reserve(m_dict.size());
        for (const auto& entry : m_dict) {
            records.push_back(entry.second);
        }
        return records;
    }

    // The record with key `id`, or none.
    Ref FindData(std::string_view id) const {
        const auto it = m_dict.find(id);
        return it == m_dict.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, Ref, std::less<>> m_dict;
};
