/*
 * Counts a blocker's life time down with the turns and refuses touches, with a text to show, until
 * it has run out.
 */
#include "cards/CardBlocker.h"

#include "cards/RecordCast.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataBlocker.h"
#include "data/DataTextGroup.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "view/CardBlockerView.h"

ICardView& CardBlocker::CreateView() { return TemplatePool::AddKept<CardBlockerView>(Object()); }

void CardBlocker::SetData(const std::shared_ptr<DataCard>& data) {
    auto blocker = RecordAs<DataBlocker>(data);
    if (!blocker) {
        return;
    }
    SetLifeTime(blocker->turn, false);
    SetRecord(data);
    m_blockerData = std::move(blocker);
    NotifyDataChange();
}

bool CardBlocker::TouchAllowed(ICard*) { return static_cast<int>(*LifeTime()) <= 0; }

std::string CardBlocker::RefusalText(ICard*) const { return GVar::Texts().Find("blocker_wait"); }

void CardBlocker::OnTurnChanged(int turn) {
    CardBase::OnTurnChanged(turn);
    // Buffs step first, then the life time: a record with turn 3 turns the card to Loot at the
    // third turn change.
    CountDownLifeTime();
}

void CardBlocker::OnLoot() { GVar::Sound().PlayMove(); }
