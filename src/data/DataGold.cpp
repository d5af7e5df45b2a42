/*
 * Reads a gold record's amount range, checks it and draws amounts from it.
 */
#include "data/DataGold.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/Random.h"

#include <limits>

void DataGold::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("min", min);
    fields.Read("max", max);
}

void DataGold::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::Gold);
    // Replaces any weight from the table, making gold records equally likely within their group;
    // DataCardGroup adds up dice only after this call.
    dice = 1;
}

void DataGold::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(min > 0, "min must be > 0");
    check.Require(max >= min, "max must be >= min");
}

int DataGold::GetRandom() const { return GetRandom(Random::Rules()); }

int DataGold::GetRandom(Random& random) const {
    // The upper bound is excluded by the draw; max + 1 must not overflow.
    const int end = max < std::numeric_limits<int>::max() ? max + 1 : max;
    // With min 3 and max 5 this is Range(3, 6), which gives 3, 4 or 5.
    return random.Range(min, end);
}
