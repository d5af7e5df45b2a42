/*
 * Takes the HP value from a heart record and later passes that record to the card's first skill.
 * SetData must come before InitSkills, or the skill receives a null record.
 */
#include "cards/CardHeart.h"

#include "cards/RecordCast.h"
#include "data/DataHeart.h"
#include "skills/SkillHeart.h"

void CardHeart::SetData(const std::shared_ptr<DataCard>& data) {
    auto heart = RecordAs<DataHeart>(data);
    if (!heart) {
        return;
    }
    SetHP(heart->hp, false);
    SetRecord(data);
    m_heartData = std::move(heart);
    NotifyDataChange();
}

void CardHeart::InitSkills() {
    CardBase::InitSkills();
    if (auto* skill = Skills().empty() ? nullptr : RememberedCast<SkillHeart, ISkill>::Of(Skills().front())) {
        skill->Init(m_heartData);
    }
}
