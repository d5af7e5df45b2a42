#include "cards/CardAntidote.h"

#include "data/DataAntidote.h"
#include "skills/SkillAntidote.h"

void CardAntidote::SetData(const std::shared_ptr<DataCard>& data) {
    auto antidote = std::dynamic_pointer_cast<DataAntidote>(data);
    if (!antidote) {
        return;
    }
    SetRecord(data);
    m_antidoteData = std::move(antidote);
    NotifyDataChange();
}

void CardAntidote::InitSkills() {
    CardBase::InitSkills();
    if (auto* skill = Skills().empty() ? nullptr : dynamic_cast<SkillAntidote*>(Skills().front())) {
        skill->Init(m_antidoteData);
    }
}
