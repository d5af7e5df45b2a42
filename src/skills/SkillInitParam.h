#pragma once

#include <memory>

class DataSkill;
class ICard;

// What a skill is built from: its slot, its record and its card.
struct SkillInitParam {
    int index = -1;
    std::shared_ptr<DataSkill> data;
    ICard* caster = nullptr;
    // The caster steps the skill at every turn change, right after its own
    // step; otherwise the skill hears the turn changes itself.
    bool steppedByCaster = false;

    SkillInitParam() = default;
    explicit SkillInitParam(int i) : index(i) {}
    SkillInitParam(int i, std::shared_ptr<DataSkill> d, ICard* c) : index(i), data(std::move(d)), caster(c) {}

    // Index >= 0, a record and a caster whose scene object still exists.
    bool IsValid() const;
};
