/*
 * Reads a hero's stats and turns its numeric id into the hero kind. Completion adds just the
 * attack skill; DataHeroGroup::Link() appends the others, so the hero's rules can pass only after
 * linking.
 */
#include "data/DataHero.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataHero::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("id", id);
    fields.Read("ad", ad);
    fields.Read("gold", gold);
    fields.Read("hp", hp);
    fields.Read("damage", damage);
    fields.Read("armor", armor);
    fields.Read("skill1", skill1);
    fields.Read("skill2", skill2);
    fields.Read("tooltip_name", tooltip_name);
}

void DataHero::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    AddBuiltInSkill(eSkillType::HeroAttack);
    // Replaces the group that was read, so the base rule group > 0 holds for heroes.
    group = 1;
    // The cast accepts any number; CheckRules() later rejects values outside Normal to Gym.
    HeroType = static_cast<eHeroType>(id);
}

void DataHero::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(id > 0, "id must be > 0");
    check.Require(gold >= 0, "gold must be >= 0");
    check.Require(hp > 0, "hp must be > 0");
    check.Require(damage > 0, "damage must be > 0");
    check.Require(armor >= 0, "armor must be >= 0");
    // Attack, skip-turn and skill1 make 3 entries, which puts the active skill at index 2.
    check.Require(static_cast<int>(Skills->size()) > DefaultSkillCount, "the hero must have more than 2 skills");
    check.Require(HeroType >= eHeroType::Normal && HeroType <= eHeroType::Gym, "id must name a hero from Normal to Gym");
    check.Require(!tooltip_name.empty(), "tooltip_name must not be empty");
}
