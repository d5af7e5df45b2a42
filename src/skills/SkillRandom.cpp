/*
 * Trades gold for a new card: OnAttack checks the target's gold against the record's price, takes
 * the price, copies the remaining gold to the stage's properties, then calls Transform to replace
 * the caster. A target short of gold gets None before anything has changed.
 */
#include "skills/SkillRandom.h"

#include "cards/ICard.h"
#include "cards/RecordCast.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataRandom.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

void SkillRandom::Init() { m_data = RecordAs<DataRandom>(Caster().Data()); }

SkillResult SkillRandom::OnAttack(ICard& target) {
    const int price = m_data ? m_data->gold : 0;
    if (static_cast<int>(*target.Gold()) < price) {
        return SkillResult::None();
    }
    if (price <= 0) {
        GVar::Sound().PlayDoor();
    } else {
        GVar::Sound().PlayCoin();
    }
    target.Gold()->Remove(price);
    if (Stage* stage = GetStage()) {
        stage->Props().SetGold(static_cast<int>(*target.Gold()));
    }
    PlayAttackAnimation(target, Caster().Index());
    if (ICard* newCard = Transform()) {
        PlayDamagedAnimation(*newCard);
    }
    return SkillResult::Stop();
}

ICard* SkillRandom::Transform() {
    Stage* stage = GetStage();
    if (!stage || !stage->Cards() || !m_data) {
        return nullptr;
    }
    // The cell is read before the removal, while the caster still stands on the board, because the
    // new card must take the same place.
    const CellIndex cell = Caster().Index();
    stage->Cards()->RemoveCard(Caster(), false);
    return stage->Cards()->CreateCard(m_data->SpawnType, cell, true);
}
