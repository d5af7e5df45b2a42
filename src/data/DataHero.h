#pragma once

#include "data/DataCard.h"
#include "data/eHeroType.h"

#include <string>

// A hero the player can choose. Its skills: the built-in attack, the
// skip-turn skill, then the active skill named by skill1.
class DataHero : public DataCard {
public:
    // The position of the active skill in Skills.
    static constexpr int DefaultSkillCount = 2;

    int id = 0;            // also the hero's eHeroType value
    bool ad = false;
    int gold = -1;         // banked gold that unlocks the hero
    int hp = 0;
    int damage = 0;
    int armor = 0;
    std::string skill1;    // type_name of the active skill
    std::string skill2;    // read, not used by the game
    std::string tooltip_name;  // the tooltip holding the hero's display name

    eHeroType HeroType = eHeroType::None;

    void Map(const JsonFields& fields);
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;

    bool IsUnlockByGold() const { return gold > 0; }
    bool IsAdsRequired() const { return ad; }
    void AddSkill(DataSkillRef skill) { Skills->push_back(std::move(skill)); }
};

using DataHeroRef = std::shared_ptr<DataHero>;
