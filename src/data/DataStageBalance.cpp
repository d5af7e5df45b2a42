/*
 * Reads one growth record and checks that none of its values is negative. IsValid runs the same
 * rules with an empty name, so both agree; an untouched record fails them through its -1 defaults,
 * while zeros pass.
 */
#include "data/DataStageBalance.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataStageBalance::Map(const JsonFields& fields) {
    fields.Read("turn", turn);
    fields.Read("monster_hp_inc", monster_hp_inc);
    fields.Read("monster_damage_inc", monster_damage_inc);
    fields.Read("monster_score_inc", monster_score_inc);
    fields.Read("poison_turn_inc", poison_turn_inc);
}

bool DataStageBalance::IsValid() const {
    RuleCheck check;
    CheckRules(check, "");
    return check.Passed();
}

void DataStageBalance::CheckRules(RuleCheck& check, const std::string& name) const {
    // The dot is added only after a real name: "last" gives "last.turn", an empty name plain
    // "turn".
    const std::string prefix = name.empty() ? name : name + ".";
    check.Require(turn >= 0, prefix + "turn must be >= 0");
    check.Require(monster_hp_inc >= 0.0f, prefix + "monster_hp_inc must be >= 0");
    check.Require(monster_damage_inc >= 0.0f, prefix + "monster_damage_inc must be >= 0");
    check.Require(monster_score_inc >= 0.0f, prefix + "monster_score_inc must be >= 0");
    check.Require(poison_turn_inc >= 0.0f, prefix + "poison_turn_inc must be >= 0");
}
