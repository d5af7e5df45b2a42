#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"

// A heart: hit points given to the hero at once.
class DataHeart : public DataCard {
public:
    int hp = 0;

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
};

using DataHeartRef = std::shared_ptr<DataHeart>;
// The table "Json/Hearts".
using DataHeartGroup = DataCardTable<DataHeart>;
