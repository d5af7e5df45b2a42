#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"

// A shield: armour the hero wears.
class DataShield : public DataCard {
public:
    int armor = 0;

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
};

using DataShieldRef = std::shared_ptr<DataShield>;
// The table "Json/Shields".
using DataShieldGroup = DataCardTable<DataShield>;
