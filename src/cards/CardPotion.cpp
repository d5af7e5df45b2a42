/*
 * Loads a potion's healing amount from its record and passes the record to the first skill, so
 * SetData must precede InitSkills.
 */
#include "cards/CardPotion.h"

#include "cards/IInventory.h"
#include "cards/RecordCast.h"
#include "data/DataPotion.h"
#include "skills/SkillPotion.h"

void CardPotion::SetData(const std::shared_ptr<DataCard>& data) {
    auto potion = RecordAs<DataPotion>(data);
    if (!potion) {
        return;
    }
    SetHP(potion->hp, false);
    SetRecord(data);
    m_potionData = std::move(potion);
    NotifyDataChange();
}

void CardPotion::InitSkills() {
    CardBase::InitSkills();
    if (auto* skill = Skills().empty() ? nullptr : RememberedCast<SkillPotion, ISkill>::Of(Skills().front())) {
        skill->Init(m_potionData);
    }
}

bool CardPotion::IsEffectable(ICard* other) {
    if (!other) {
        return false;
    }
    // A hurt toucher can use the potion whatever its inventory; at full HP, one without an
    // inventory gets false.
    if (!other->HP()->IsMax()) {
        return true;
    }
    const IInventory* inventory = other->Inventory();
    return inventory && !inventory->IsFull();
}
