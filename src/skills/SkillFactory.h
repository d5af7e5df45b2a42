#pragma once

class ISkill;
class SkillBase;
struct SkillInitParam;

// Makes the skill class of a record's type on the caster's object.
class SkillFactory {
public:
    SkillFactory() = delete;

    // None for an invalid param and for a type that no skill class serves.
    // `stepped`, when given, is set to the skill as a SkillBase when it is
    // one (every class but the placeholder of type None), else to null.
    static ISkill* Create(const SkillInitParam& param, SkillBase** stepped = nullptr);
};
