/*
 * Sorts a table's records into groups with running dice sums, then answers draws for a level from
 * them. PostSerialize must run first: the draws and CheckRules read m_data, which is empty until
 * then, while Link and the record checks go through GetJson.
 */
#include "data/DataCardGroup.h"

#include "data/DataTooltipGroup.h"
#include "data/DiceDraw.h"
#include "data/RuleCheck.h"
#include "engine/Random.h"

void DataCardGroup::PostSerialize(eCardType type, ResourceStore& resources) {
    // Clearing first lets a repeated call rebuild the groups instead of adding each record twice.
    m_data.clear();
    for (const DataCardRef& record : GetJson()) {
        m_data[record->group].push_back(record);
    }
    for (auto& [group, records] : m_data) {
        int sum = 0;
        for (const DataCardRef& record : records) {
            record->PostSerialize(type, resources);
            // Read after completion: kinds that force dice to 1 count 1.
            sum += record->dice;
            // Dice of 2, 3 and 5 give sums 2, 5 and 10, the last being the group's total.
            record->AccumulatedDice = sum;
        }
    }
}

bool DataCardGroup::IsValid() const {
    RuleCheck check;
    CheckRules(check);
    if (!check.Passed()) {
        return false;
    }
    for (const DataCardRef& record : GetJson()) {
        if (!record->IsValid()) {
            return false;
        }
    }
    return true;
}

void DataCardGroup::CheckRules(RuleCheck& check) const {
    check.Require(!m_data.empty(), "the table must not be empty");
    for (const auto& [group, records] : m_data) {
        check.Require(!records.empty(), "group " + std::to_string(group) + " must not be empty");
    }
}

DataCardRef DataCardGroup::PickRandom(int group) const { return PickRandom(group, Random::Rules()); }

DataCardRef DataCardGroup::PickRandom(int group, Random& random) const {
    return DiceDraw::PickAccumulated(PickCards(group), random);
}

const DataCard* DataCardGroup::PickRecord(int group, Random& random) const {
    const DataCardRef* record = DiceDraw::FindAccumulated(PickCards(group), random);
    return record ? record->get() : nullptr;
}

const std::vector<DataCardRef>& DataCardGroup::PickCards(int group) const {
    static const std::vector<DataCardRef> none;
    if (group < 0) {
        return none;
    }
    // upper_bound finds the first group above the level, so the one before it is the answer: with
    // groups 1, 3 and 5, level 4 finds 5 and steps back to 3, while level 0 finds none.
    auto it = m_data.upper_bound(group);
    if (it == m_data.begin()) {
        return none;
    }
    --it;
    return it->first >= 0 ? it->second : none;
}

void DataCardGroup::Link(const DataTooltipGroup& tooltips) {
    for (const DataCardRef& record : GetJson()) {
        record->Tooltip = tooltips.Find(record->tooltip);
    }
}
