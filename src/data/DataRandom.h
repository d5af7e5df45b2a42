#pragma once

#include "data/DataCard.h"

#include <string>

// A random box: once opened it turns into a card of kind spawn_type.
class DataRandom : public DataCard {
public:
    std::string broken_path;  // optional picture of the opened box
    std::string spawn_type;   // name of the kind it turns into, any letter case
    int gold = -1;            // gold the hero must hold to open it
    int turn = -1;            // the box's lifetime in turns

    SpriteRef BrokenSprite;
    eCardType SpawnType = eCardType::None;  // None when spawn_type names no kind

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
};

using DataRandomRef = std::shared_ptr<DataRandom>;
