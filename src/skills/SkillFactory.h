#pragma once

class ISkill;
struct SkillInitParam;

// Makes the skill class of a record's type on the caster's object.
class SkillFactory {
public:
    SkillFactory() = delete;

    // None for an invalid param and for a type that no skill class serves.
    static ISkill* Create(const SkillInitParam& param);
};
