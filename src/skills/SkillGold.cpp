/*
 * Moves the caster card's gold into the target's purse, copies the new sum to the stage if there
 * is one, and ends the contact.
 */
#include "skills/SkillGold.h"

#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "online/PlayGame.h"
#include "stage/Stage.h"

SkillResult SkillGold::OnAttack(ICard& target) {
    GVar::Sound().PlayCoin();
    const int gold = static_cast<int>(*Caster().Gold());
    const int purse = static_cast<int>(*target.Gold());
    // With 3 on the card and 10 in the purse, purse and stage gold become 13, while total gold and
    // score grow by 3.
    target.Gold()->SetBase(gold + purse);
    if (Stage* stage = GetStage()) {
        // Every gold piece picked up also scores one point.
        stage->Props().SetGold(gold + purse);
        stage->Props().AddTotalGold(gold);
        stage->Props().AddScore(gold);
    }
    const Stage* stage = GetStage();
    const bool watched = stage && stage->IsWatched();
    if (static_cast<int>(*target.Gold()) >= GVar::GS().AchievementCoinCount && !watched) {
        GVar::GS().ReportAchievement(eAchievementType::CoinCollector, 100);
    }
    Caster().Gold()->Reset(false);
    return SkillResult::Stop();
}
