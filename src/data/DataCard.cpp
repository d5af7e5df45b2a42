/*
 * Holds the steps shared by the card kinds: reading common fields, loading the picture, checking
 * and copying. Derived classes call these versions first and add their own part. The rules test
 * derived state, so a record can pass only after completion, summing by its group and tooltip
 * linking.
 */
#include "data/DataCard.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/ResourceStore.h"

void DataCard::Map(const JsonFields& fields) {
    fields.Read("group", group);
    fields.Read("path", path);
    fields.Read("dice", dice);
    fields.Read("tooltip", tooltip);
}

void DataCard::PostSerialize(eCardType type, ResourceStore& resources) {
    Type = type;
    Sprite = resources.LoadSprite(path);
}

void DataCard::AddBuiltInSkill(eSkillType type) { Skills->push_back(std::make_shared<DataSkill>(type, 0)); }

bool DataCard::IsValid() const {
    RuleCheck check;
    CheckRules(check);
    return check.Passed();
}

void DataCard::CheckRules(RuleCheck& check) const {
    check.Require(group > 0, "group must be > 0");
    check.Require(!path.empty(), "path must not be empty");
    // The field starts at -1 and DataCardGroup::PostSerialize() fills it; a lone record with dice
    // 0 gets 0 and passes.
    check.Require(AccumulatedDice >= 0, "the running sum of dice must be >= 0");
    check.Require(Type != eCardType::None, "the kind must be set");
    check.Require(Sprite != nullptr, "path must name a picture");
    check.Require(!Skills->empty(), "the record must have skills");
    check.Require(Tooltip != nullptr, "tooltip must name a tooltip");
}

void DataCard::Fill(DataCard& target) const {
    target.group = group;
    target.path = path;
    target.dice = dice;
    target.tooltip = tooltip;
    target.Type = Type;
    target.Sprite = Sprite;
    // Copies the pointer, not the list: a skill added later through either record shows up in
    // both.
    target.Skills = Skills;
    target.AccumulatedDice = AccumulatedDice;
    target.Tooltip = Tooltip;
}
