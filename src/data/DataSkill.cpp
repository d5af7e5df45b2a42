/*
 * Builds skill records either directly from a kind or from table fields that completion turns into
 * a kind and a sprite. The rules also need the tooltip object, which completion does not set, so
 * SetTooltip must run before they are checked.
 */
#include "data/DataSkill.h"

#include "data/JsonError.h"
#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/ResourceStore.h"
#include "ui/TextureUtil.h"

// name copies type_name, so type_name must stay declared before it: members are initialised in
// declaration order.
DataSkill::DataSkill(eSkillType type, int cool)
    : type_name(ToString(type)), name(type_name), cool_turn(cool), Type(type),
      SpriteNormal(TextureUtil::emptySprite()) {}

void DataSkill::Map(const JsonFields& fields) {
    fields.Read("type_name", type_name);
    fields.Read("name", name);
    fields.Read("cool_turn", cool_turn);
    fields.Read("factor1", factor1);
    fields.Read("factor2", factor2);
    fields.Read("icon_path", icon_path);
    fields.Read("tooltip", tooltip);
}

void DataSkill::PostSerialize(ResourceStore& resources) {
    const auto type = ParseSkillType(type_name);
    if (!type) {
        throw JsonError(JsonPath().Key("type_name"), "\"" + type_name + "\" names no skill kind");
    }
    Type = *type;
    SpriteNormal = resources.LoadSprite(icon_path);
}

void DataSkill::CheckRules(RuleCheck& check) const {
    check.Require(Type != eSkillType::Invalid, "type_name must not be Invalid");
    check.Require(SpriteNormal != nullptr, "icon_path must name a picture");
    // A None record stands for no skill, so it may lack a tooltip and have any cool_turn.
    if (Type != eSkillType::None) {
        check.Require(cool_turn >= 0, "cool_turn must be >= 0");
        check.Require(Tooltip != nullptr, "tooltip must name a tooltip");
    }
    check.Require(!name.empty(), "name must not be empty");
}
