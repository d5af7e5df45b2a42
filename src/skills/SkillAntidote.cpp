/*
 * Tries the cure first and falls back to handing the target a ConsumeAntidote, with a different
 * sound for each outcome.
 */
#include "skills/SkillAntidote.h"

#include "cards/ConsumeAntidote.h"
#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"

SkillResult SkillAntidote::OnAttack(ICard& target) {
    Contact(target, AntidoteData, false);
    return SkillResult::Stop();
}

bool SkillAntidote::Contact(ICard& target, const std::shared_ptr<DataAntidote>& data, bool onlyUse) {
    if (target.HasBuff(eBuffType::Poison)) {
        GVar::Sound().PlayHeal();
        target.RemoveBuff(eBuffType::Poison);
        target.NotifyDataChange();
        return true;
    }
    // An antidote used from the inventory stops here; going on would give the target a new one for
    // it.
    if (onlyUse) {
        return false;
    }
    if (target.Give(std::make_shared<ConsumeAntidote>(&target, data))) {
        GVar::Sound().PlayInventory();
        return true;
    }
    GVar::Sound().PlayMiss();
    return false;
}
