/*
 * Only describes the swap: the result carries the target, its cell and the change flag, and no
 * card is moved here.
 */
#include "skills/SkillChange.h"

#include "cards/CardBlocker.h"
#include "cards/CardHero.h"
#include "core/GVar.h"
#include "core/Sound.h"

bool SkillChange::IsAttackable(ICard& target) {
    if (dynamic_cast<CardHero*>(&target)) {
        return false;
    }
    const auto* blocker = dynamic_cast<CardBlocker*>(&target);
    // A blocker whose LifeTime is down to 0 can be swapped like other cards.
    return !blocker || static_cast<int>(*blocker->LifeTime()) <= 0;
}

SkillResult SkillChange::OnAttack(ICard& target) {
    GVar::Sound().PlayThrow();
    SkillResult result = SkillResult::Stop();
    result.index = target.Index();
    result.targets.push_back(&target);
    result.change = true;
    return result;
}
