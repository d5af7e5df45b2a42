#include "cards/CardShield.h"

#include "data/DataShield.h"
#include "skills/SkillShield.h"

void CardShield::SetData(const std::shared_ptr<DataCard>& data) {
    auto shield = std::dynamic_pointer_cast<DataShield>(data);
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
    if (auto* skill = Skills().empty() ? nullptr : dynamic_cast<SkillShield*>(Skills().front())) {
        skill->Init(m_shieldData);
    }
}

bool CardShield::IsEffectable(ICard* other) {
    return other && other->Armor()->OptionValue() < static_cast<int>(*Armor());
}
