#pragma once

#include "data/DataCard.h"
#include "data/eCardType.h"

#include <map>
#include <vector>

class Random;

class DataTooltipGroup;
class ResourceStore;
class RuleCheck;

// The base of the thirteen card tables: the records grouped by `group`,
// each group's running sums of dice, and the draw of a record for a level.
class DataCardGroup {
public:
    virtual ~DataCardGroup() = default;

    // The records in table order.
    virtual std::vector<DataCardRef> GetJson() const = 0;
    // Groups the records, completes each one as a record of kind `type` and
    // sums the dice of each group.
    virtual void PostSerialize(eCardType type, ResourceStore& resources);
    // Whether the table's own rules hold and every record is valid.
    bool IsValid() const;
    // The table's own rules, without those of its records.
    virtual void CheckRules(RuleCheck& check) const;
    // A weighted draw from the records of PickCards(group); none when there are none.
    virtual DataCardRef PickRandom(int group) const;
    // The same draw from `random`.
    DataCardRef PickRandom(int group, Random& random) const;
    // The same draw, answering the record without sharing it.
    const DataCard* PickRecord(int group, Random& random) const;

    // The records of the highest group from `group` down to 0; empty when none exists.
    const std::vector<DataCardRef>& PickCards(int group) const;
    void Link(const DataTooltipGroup& tooltips);

protected:
    std::map<int, std::vector<DataCardRef>> m_data;
};
