#pragma once

#include "data/DataStage.h"
#include "data/DataStageBalance.h"
#include "data/IDataGroup.h"

#include <vector>

// The stage table ("Json/_Stages"): level bands sorted by level, and the two
// difficulty-growth records.
class DataStageGroup : public IDataGroup {
public:
    std::vector<DataStageRef> data;
    DataStageBalance after_boss;  // while a dealt boss is alive, below the last level
    DataStageBalance last;        // from the last record's level on

    void Map(const JsonFields& fields);
    // Sorts the records by level, then completes them.
    void PostSerialize(ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
    std::vector<IDataRef> GetJson() const override;

    // The last record whose level <= `level`; the first record below the
    // table; none when the table is empty.
    DataStageRef Get(int level) const;
    // The same record, not shared: the rules ask for it several times a turn.
    const DataStage* Find(int level) const;
    // The highest level of the table; the table must not be empty.
    int GetLastLevel() const { return data.back()->level; }

private:
    // Where Get's record is; the table must not be empty.
    std::vector<DataStageRef>::const_iterator Place(int level) const;
};
