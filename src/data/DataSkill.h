#pragma once

#include "data/DataTooltip.h"
#include "data/IData.h"
#include "data/eSkillType.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>

class JsonFields;

// A skill record: a row of the skill table, or a built-in skill made in code
// for a card kind. The skill framework turns it into a skill.
class DataSkill : public IData {
public:
    std::string type_name;  // the kind's name (any letter case); the key of the table's Find
    std::string name;
    int cool_turn = 0;
    int factor1 = 0;        // parameters whose meaning depends on the kind
    int factor2 = 0;
    std::string icon_path;
    std::string tooltip;

    eSkillType Type = eSkillType::Invalid;  // parsed from type_name
    SpriteRef SpriteNormal;
    DataTooltipRef Tooltip;

    DataSkill() = default;
    // A built-in skill: named after its kind, no factors, the shared empty picture.
    DataSkill(eSkillType type, int cool);

    void Map(const JsonFields& fields);
    // Parses the kind (a name that names no kind throws JsonError) and resolves the icon.
    void PostSerialize(ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;

    // A real skill, above None.
    bool IsUsable() const { return Type > eSkillType::None; }
    void SetTooltip(DataTooltipRef tooltip_) { Tooltip = std::move(tooltip_); }
};

using DataSkillRef = std::shared_ptr<DataSkill>;
