#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"

// A potion: hit points the hero can carry and drink later.
class DataPotion : public DataCard {
public:
    int hp = 0;

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
};

using DataPotionRef = std::shared_ptr<DataPotion>;
// The table "Json/Potions".
using DataPotionGroup = DataCardTable<DataPotion>;
