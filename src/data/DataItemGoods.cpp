/*
 * Turns a catalogue entry into a ready card record of the kind its type text names.
 * PostSerialize() creates one of five record classes, and SetDefault() gives it the goods' picture
 * and tooltip name before completing it. GetEffective() then hides which kind was made, and
 * SetTooltip() uses it to keep goods and card on the same tooltip.
 */
#include "data/DataItemGoods.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/ResourceStore.h"

void DataItemGoods::Map(const JsonFields& fields) {
    fields.Read("id", id);
    fields.Read("type", type);
    fields.Read("value", value);
    fields.Read("price", price);
    fields.Read("dice", dice);
    fields.Read("tooltip", tooltip);
    fields.Read("path", path);
}

void DataItemGoods::PostSerialize(ResourceStore& resources) {
    Sprite = resources.LoadSprite(path);
    // Text that names no kind becomes None, which CheckRules() reports instead of stopping the
    // load here.
    Type = ParseCardType(type).value_or(eCardType::None);
    switch (Type) {
        case eCardType::Potion:
            Potion = std::make_shared<DataPotion>();
            // The value goes in before SetDefault() completes the potion; the other kinds receive
            // theirs afterwards.
            Potion->hp = value;
            SetDefault(*Potion, resources);
            break;
        case eCardType::Shield:
            Shield = std::make_shared<DataShield>();
            SetDefault(*Shield, resources);
            Shield->armor = value;
            break;
        case eCardType::Weapon:
            Weapon = std::make_shared<DataWeapon>();
            SetDefault(*Weapon, resources);
            Weapon->damage = value;
            break;
        case eCardType::Heart:
            Heart = std::make_shared<DataHeart>();
            SetDefault(*Heart, resources);
            Heart->hp = value;
            break;
        case eCardType::Gold:
            Gold = std::make_shared<DataGold>();
            SetDefault(*Gold, resources);
            Gold->max = value;
            // Equal bounds make the amount fixed: a value of 50 leads DataGold::GetRandom() to
            // Range(50, 51), so 50.
            Gold->min = value;
            break;
        default:
            // Other kinds keep their Type but get no card record.
            break;
    }
}

void DataItemGoods::SetDefault(DataCard& data, ResourceStore& resources) const {
    // This is the card record's weight; the goods' own dice stays as read and serves the surprise
    // draw in DataItemBuy.
    data.dice = 1;
    data.path = path;
    data.tooltip = tooltip;
    // Path and Type must be ready by now, because the base step loads the picture from the path.
    // The call is virtual, so each kind also adds its own built-in skill.
    data.PostSerialize(Type, resources);
}

DataCardRef DataItemGoods::GetEffective() const {
    if (Weapon) {
        return Weapon;
    }
    if (Heart) {
        return Heart;
    }
    if (Shield) {
        return Shield;
    }
    if (Potion) {
        return Potion;
    }
    // Reached when no other record exists, so the result is null for a kind that gets no card.
    return Gold;
}

void DataItemGoods::SetTooltip(DataTooltipRef tooltip_) {
    Tooltip = std::move(tooltip_);
    // Goods without a card record still keep the tooltip themselves; there is just no card to pass
    // it to.
    if (const DataCardRef card = GetEffective()) {
        card->Tooltip = Tooltip;
    }
}

bool DataItemGoods::HasValidData() const {
    // Counts the records made: a Potion entry gives 1 and passes, while a kind handled by the
    // default case gives 0 and fails.
    const int made = (Weapon ? 1 : 0) + (Heart ? 1 : 0) + (Shield ? 1 : 0) + (Potion ? 1 : 0) + (Gold ? 1 : 0);
    return made == 1;
}

void DataItemGoods::CheckRules(RuleCheck& check) const {
    check.Require(Sprite != nullptr, "path must name a picture");
    check.Require(Type != eCardType::None, "type must name a card kind");
    check.Require(Tooltip != nullptr, "tooltip must name a tooltip");
    // Separate from the None check above: a known kind outside these five passes that one and is
    // caught here.
    check.Require(HasValidData(), "type must be Potion, Shield, Weapon, Heart or Gold");
    check.Require(id > 0, "id must be > 0");
    check.Require(value >= 0, "value must be >= 0");
    check.Require(price >= 0, "price must be >= 0");
    check.Require(dice >= 0, "dice must be >= 0");
}
