#pragma once

#include "skills/SkillBase.h"

class DataWeapon;

// A weapon card equips the hero; weapon bonuses add up.
class SkillWeapon : public SkillBase {
public:
    std::shared_ptr<DataWeapon> WeaponData;

    eSkillType Type() const override { return eSkillType::Weapon; }
    void Init(std::shared_ptr<DataWeapon> weaponData) { WeaponData = std::move(weaponData); }
    using SkillBase::Init;
    static void Contact(ICard& caster, ICard& target, const std::shared_ptr<DataWeapon>& data);

protected:
    SkillResult OnAttack(ICard& target) override;
};
