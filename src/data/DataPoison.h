#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"

// A poison: it hurts the hero every turn for a number of turns.
class DataPoison : public DataCard {
public:
    int duration = 0;
    int tick_damage = 0;

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
    // Copies the card and the poison fields; `target` must be a DataPoison.
    void Fill(DataCard& target) const override;
};

using DataPoisonRef = std::shared_ptr<DataPoison>;
// The poison table ("Json/Poisons").
using DataPoisonGroup = DataCardTable<DataPoison>;
