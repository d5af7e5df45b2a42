#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"

// A weapon: damage the hero wields.
class DataWeapon : public DataCard {
public:
    int damage = 0;

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
};

using DataWeaponRef = std::shared_ptr<DataWeapon>;
// The table "Json/Weapons".
using DataWeaponGroup = DataCardTable<DataWeapon>;
