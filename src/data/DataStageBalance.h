#pragma once

#include <string>

class JsonFields;
class RuleCheck;

// Difficulty growth: every `turn` turns a dealt monster gains the *_inc
// amounts and a dealt poison lasts longer. A balance missing from the table
// keeps the -1 defaults, which switch the growth off and fail IsValid().
class DataStageBalance {
public:
    int turn = -1;  // length of one growth step; <= 0 switches the growth off
    float monster_hp_inc = -1.0f;
    float monster_damage_inc = -1.0f;
    float monster_score_inc = -1.0f;
    float poison_turn_inc = -1.0f;

    void Map(const JsonFields& fields);
    bool IsValid() const;
    // The rules, each named after the field with `name` before it ("last.turn").
    void CheckRules(RuleCheck& check, const std::string& name) const;
};
