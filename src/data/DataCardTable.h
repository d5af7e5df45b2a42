#pragma once

#include "data/DataCardGroup.h"
#include "data/JsonFields.h"

#include <memory>
#include <vector>

// A card table whose `data` holds records of class T.
template <typename T>
class DataCardTable : public DataCardGroup {
public:
    using Ref = std::shared_ptr<T>;

    std::vector<Ref> data;

    void Map(const JsonFields& fields) { fields.ReadList("data", data); }

    std::vector<DataCardRef> GetJson() const override { return {data.begin(), data.end()}; }

    // The records whose group is exactly `group`, in table order.
    std::vector<Ref> Find(int group) const {
        std::vector<Ref> found;
        for (const Ref& record : data) {
            if (record->group == group) {
                found.push_back(record);
            }
        }
        return found;
    }
};
