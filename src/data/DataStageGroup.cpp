/*
 * Sorts the stage records by level on completion and finds the one that covers a given level by
 * binary search. Lookups rely on that order, so they are valid only after completion, and adding a
 * record or changing a level later would break them.
 */
#include "data/DataStageGroup.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

#include <algorithm>

void DataStageGroup::Map(const JsonFields& fields) {
    fields.ReadList("data", data);
    fields.ReadObject("after_boss", after_boss);
    fields.ReadObject("last", last);
}

void DataStageGroup::PostSerialize(ResourceStore& resources) {
    // Stable, so records of equal level keep their order in the table and Place picks the last of
    // them.
    std::stable_sort(data.begin(), data.end(),
                     [](const DataStageRef& a, const DataStageRef& b) { return a->level < b->level; });
    for (const DataStageRef& stage : data) {
        stage->PostSerialize(resources);
    }
}

void DataStageGroup::CheckRules(RuleCheck& check) const {
    check.Require(!data.empty(), "the table must not be empty");
    after_boss.CheckRules(check, "after_boss");
    last.CheckRules(check, "last");
}

std::vector<IDataRef> DataStageGroup::GetJson() const { return {data.begin(), data.end()}; }

DataStageRef DataStageGroup::Get(int level) const {
    if (data.empty()) {
        return nullptr;
    }
    return *Place(level);
}

const DataStage* DataStageGroup::Find(int level) const { return data.empty() ? nullptr : Place(level)->get(); }

std::vector<DataStageRef>::const_iterator DataStageGroup::Place(int level) const {
    // Finds the first record above the level and steps back one. With levels 1, 5 and 10, level 7
    // stops at 10 and yields 5; level 0 stops at the first record, which is returned as it is.
    const auto after = std::upper_bound(data.begin(), data.end(), level,
                                        [](int wanted, const DataStageRef& stage) { return wanted < stage->level; });
    return after == data.begin() ? data.begin() : after - 1;
}
