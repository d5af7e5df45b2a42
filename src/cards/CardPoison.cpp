/*
 * Shows the record's damage per turn and compares whole poisonings, not single ticks, to decide
 * whether touching the card matters.
 */
#include "cards/CardPoison.h"

#include "cards/BuffPoison.h"
#include "cards/RecordCast.h"
#include "data/DataPoison.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "view/CardPoisonView.h"

ICardView& CardPoison::CreateView() { return TemplatePool::AddKept<CardPoisonView>(Object()); }

void CardPoison::SetData(const std::shared_ptr<DataCard>& data) {
    auto poison = RecordAs<DataPoison>(data);
    if (!poison) {
        return;
    }
    SetDamage(poison->tick_damage, false);
    SetRecord(data);
    m_poisonData = std::move(poison);
    NotifyDataChange();
}

bool CardPoison::IsEffectable(ICard* other) {
    if (!other) {
        return false;
    }
    const auto* buff = dynamic_cast<const BuffPoison*>(other->GetBuff(eBuffType::Poison));
    if (!buff || !m_poisonData) {
        return true;
    }
    // Total harm against harm still to come, with ties accepted: 2 damage for 3 turns against 3
    // damage for 2 remaining turns is 6 >= 6, so true.
    return m_poisonData->tick_damage * m_poisonData->duration >= buff->TickDamage() * buff->RemainDuration();
}
