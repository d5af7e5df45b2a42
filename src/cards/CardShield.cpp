/*
 * Offers its armour through the first skill, which needs the record set by SetData beforehand.
 */
#include "cards/CardShield.h"

#include "cards/RecordCast.h"
#include "data/DataShield.h"
#include "skills/SkillShield.h"

void CardShield::SetData(const std::shared_ptr<DataCard>& data) {
    auto shield = RecordAs<DataShield>(data);
    if (!shield) {
        return;
    }
    SetArmor(shield->armor, false);
    SetRecord(data);
    m_shieldData = std::move(shield);
    NotifyDataChange();
}

void CardShield::InitSkills() {
    CardBase::InitSkills();
    if (auto* skill = Skills().empty() ? nullptr : RememberedCast<SkillShield, ISkill>::Of(Skills().front())) {
        skill->Init(m_shieldData);
    }
}

bool CardShield::IsEffectable(ICard* other) {
    // Only the hero's bonus armour counts, not its base, and a tie is no gain: against 3 left, a
    // shield of 3 gives false and 4 gives true.
    return other && other->Armor()->OptionValue() < static_cast<int>(*Armor());
}
