#pragma once

#include "data/DataSkill.h"
#include "data/DataTooltip.h"
#include "data/eCardType.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <vector>

class JsonFields;
class ResourceStore;
class RuleCheck;

using DataSkillList = std::vector<DataSkillRef>;

// The base of every card record. Records are shared read-only by the cards
// made from them; difficulty growth works on copies made with Fill().
class DataCard {
public:
    int group = 0;       // draws for level L use the highest group <= L
    std::string path;    // the card picture
    int dice = -1;       // weight inside the group; <= 0 is never drawn
    std::string tooltip;

    eCardType Type = eCardType::None;  // the table the record was loaded from
    SpriteRef Sprite;
    // The built-in skill of the kind, then, for heroes, the linked skills.
    // Copies made by Fill() share this list.
    std::shared_ptr<DataSkillList> Skills = std::make_shared<DataSkillList>();
    int AccumulatedDice = -1;  // running sum of dice over the group up to this record
    DataTooltipRef Tooltip;

    virtual ~DataCard() = default;
    DataCard() = default;
    DataCard(const DataCard&) = delete;
    DataCard& operator=(const DataCard&) = delete;

    void Map(const JsonFields& fields);
    // Completes the record once read: its kind, picture and built-in skill.
    virtual void PostSerialize(eCardType type, ResourceStore& resources);
    bool IsValid() const;
    // The rules of the record's table, one by one.
    virtual void CheckRules(RuleCheck& check) const;
    // Copies this record into `target`, a new record of the same class.
    virtual void Fill(DataCard& target) const;

protected:
    void AddBuiltInSkill(eSkillType type);
};

using DataCardRef = std::shared_ptr<DataCard>;
