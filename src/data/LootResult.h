#pragma once

#include "data/DataAntidote.h"
#include "data/DataBlocker.h"
#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataPotion.h"
#include "data/DataShield.h"
#include "data/DataWeapon.h"

// What one loot draw gave: at most one record of each item kind.
struct LootResult {
    DataBlockerRef blocker;
    DataWeaponRef weapon;
    DataShieldRef shield;
    DataHeartRef heart;
    DataAntidoteRef antidote;
    DataPotionRef potion;
    DataGoldRef gold;

    // At least one record was given.
    bool IsValid() const;
    // The picture of the first record given, in the field order; none when empty.
    SpriteRef GetSprite() const;
};
