/*
 * Carries a weapon record from SetData to the first skill in InitSkills; called the other way
 * round, the skill would get a null record. With no skills, nothing is passed on.
 */
#include "cards/CardWeapon.h"

#include "cards/RecordCast.h"
#include "data/DataWeapon.h"
#include "skills/SkillWeapon.h"

void CardWeapon::SetData(const std::shared_ptr<DataCard>& data) {
    auto weapon = RecordAs<DataWeapon>(data);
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
    if (auto* skill = Skills().empty() ? nullptr : RememberedCast<SkillWeapon, ISkill>::Of(Skills().front())) {
        skill->Init(m_weaponData);
    }
}
