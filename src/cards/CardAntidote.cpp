/*
 * Takes only a DataAntidote record and passes it to the card's skill, so SetData has to run before
 * InitSkills.
 */
#include "cards/CardAntidote.h"

#include "cards/RecordCast.h"
#include "data/DataAntidote.h"
#include "skills/SkillAntidote.h"

void CardAntidote::SetData(const std::shared_ptr<DataCard>& data) {
    auto antidote = RecordAs<DataAntidote>(data);
    if (!antidote) {
        return;
    }
    SetRecord(data);
    m_antidoteData = std::move(antidote);
    NotifyDataChange();
}

void CardAntidote::InitSkills() {
    CardBase::InitSkills();
    // Only the front skill gets the record; an empty list or another skill class is passed over.
    if (auto* skill = Skills().empty() ? nullptr : RememberedCast<SkillAntidote, ISkill>::Of(Skills().front())) {
        skill->Init(m_antidoteData);
    }
}
