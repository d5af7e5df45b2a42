#pragma once

#include "data/eSkillType.h"
#include "engine/Delegate.h"
#include "skills/SkillResult.h"

#include <memory>
#include <string>

class DataSkill;
class ICard;
class ISkill;
class Stage;
struct SkillInitParam;

// Told when a skill's cool-down may have changed.
using SkillCoolChangedDelegate = MulticastDelegate<ISkill&>;

// Something a card does on contact, or an active power of the hero.
class ISkill {
public:
    virtual ~ISkill() = default;
    virtual Stage* GetStage() const = 0;
    virtual int Index() const = 0;
    virtual const std::shared_ptr<DataSkill>& Data() const = 0;
    virtual eSkillType Type() const = 0;
    // Decides who acts first in a contact: the higher priority.
    virtual int Priority() const = 0;
    virtual int RemainCool() const = 0;
    virtual int MaxCool() const = 0;
    virtual int LastUsedTurn() const = 0;
    // Acts on its own caster.
    virtual bool SelfSkill() const = 0;
    virtual bool Init(const SkillInitParam& param) = 0;
    virtual bool IsUsable() const = 0;
    virtual bool IsAttackable(ICard& target) = 0;
    virtual SkillResult Attack(ICard& target) = 0;
    virtual DelegateHandle AddListener(SkillCoolChangedDelegate::Function onCoolChanged) = 0;
    virtual void ResetCool() = 0;
    // A short text for the skill's slot; empty for most skills.
    virtual std::string GetEffectString() const = 0;
};
