/*
 * Adds combat values, score and loot group to the common card data, with the card part handled
 * first in each step.
 */
#include "data/DataMonster.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataMonster::Map(const JsonFields& fields) {
    DataCard::Map(fields);
    fields.Read("hp", hp);
    fields.Read("damage", damage);
    fields.Read("armor", armor);
    fields.Read("auto_attack", auto_attack);
    fields.Read("score", score);
    fields.Read("loot_group", loot_group);
}

void DataMonster::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCard::PostSerialize(type, resources);
    // Added after the base step, which completes the card part for the given kind.
    AddBuiltInSkill(eSkillType::MonsterAttack);
}

void DataMonster::CheckRules(RuleCheck& check) const {
    DataCard::CheckRules(check);
    check.Require(hp > 0, "hp must be > 0");
    check.Require(damage > 0, "damage must be > 0");
    check.Require(armor >= 0, "armor must be >= 0");
    // Keeps the number within the range that AutoAttackType() is meant to cast; the cast itself
    // checks nothing.
    check.Require(auto_attack >= 0 && auto_attack <= 2, "auto_attack must be from 0 to 2");
    check.Require(score >= 0, "score must be >= 0");
    check.Require(loot_group >= 0, "loot_group must be >= 0");
}

void DataMonster::Fill(DataCard& target) const {
    DataCard::Fill(target);
    // The reference cast throws std::bad_cast for another card type, by which time the base fields
    // are already copied. A new monster field must be added here too, or copies will lack it.
    auto& monster = dynamic_cast<DataMonster&>(target);
    monster.hp = hp;
    monster.damage = damage;
    monster.armor = armor;
    monster.auto_attack = auto_attack;
    monster.score = score;
    monster.loot_group = loot_group;
}
