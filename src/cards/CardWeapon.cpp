#include "cards/CardWeapon.h"

#include "data/DataWeapon.h"
#include "skills/SkillWeapon.h"

void CardWeapon::SetData(const std::shared_ptr<DataCard>& data) {
    auto weapon = std::dynamic_pointer_cast<DataWeapon>(data);
    if (!weapon) {
        return;
    }
    SetDamage(weapon->damage, false);
    SetRecord(data);
    m_weaponData = std::move(weapon);
    NotifyDataChange();
}

void CardWeapon::InitSkills() {
    CardBase::InitSkills();
    if (auto* skill = Skills().empty() ? nullptr : dynamic_cast<SkillWeapon*>(Skills().front())) {
        skill->Init(m_weaponData);
    }
}
