#pragma once

#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataPotion.h"
#include "data/DataShield.h"
#include "data/DataTooltip.h"
#include "data/DataWeapon.h"
#include "data/IData.h"
#include "data/eCardType.h"
#include "engine/Sprite.h"

#include <string>

class JsonFields;

// A goods of the item-offer catalogue: an item kind with its value and price,
// completed into a ready card record the hero can receive like a board card.
class DataItemGoods : public IData {
public:
    int id = -1;
    std::string type;  // Potion, Shield, Weapon, Heart or Gold, any letter case
    int value = -1;    // what the item gives: hp, armour, damage or gold
    int price = -1;    // in the run's gold
    int dice = -1;     // weight in the surprise draw
    std::string tooltip;
    std::string path;

    SpriteRef Sprite;
    eCardType Type = eCardType::None;
    DataTooltipRef Tooltip;
    // The card record made for the goods; at most one is set.
    DataWeaponRef Weapon;
    DataHeartRef Heart;
    DataShieldRef Shield;
    DataPotionRef Potion;
    DataGoldRef Gold;

    void Map(const JsonFields& fields);
    // Parses the kind and builds the card record.
    void PostSerialize(ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;

    // Completes a freshly made card record from the goods.
    void SetDefault(DataCard& data, ResourceStore& resources) const;
    // The card record: weapon, heart, shield, potion or gold, the first set.
    DataCardRef GetEffective() const;
    // The goods and their card record get `tooltip_`.
    void SetTooltip(DataTooltipRef tooltip_);
    // Exactly one card record was made.
    bool HasValidData() const;
};

using DataItemGoodsRef = std::shared_ptr<DataItemGoods>;
