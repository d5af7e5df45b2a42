#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"

class Random;

// Gold: an amount from min to max, both included. All gold records of a
// group are equally likely.
class DataGold : public DataCard {
public:
    int min = 0;
    int max = 0;

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;

    // A uniform amount in [min, max].
    int GetRandom() const;
    // The same draw from `random`.
    int GetRandom(Random& random) const;
};

using DataGoldRef = std::shared_ptr<DataGold>;
// The gold table ("Json/Golds").
using DataGoldGroup = DataCardTable<DataGold>;
