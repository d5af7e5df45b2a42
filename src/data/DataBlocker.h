#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"

#include <string>

// A blocker: it cannot be passed for a number of turns, then shows its ground.
class DataBlocker : public DataCard {
public:
    int turn = 0;
    std::string ground_path;

    SpriteRef GroundSprite;

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
};

using DataBlockerRef = std::shared_ptr<DataBlocker>;
// The blocker table ("Json/Blocker").
using DataBlockerGroup = DataCardTable<DataBlocker>;
