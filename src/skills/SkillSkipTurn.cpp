/*
 * Restricts the skill to the caster itself and takes the hit point directly from HP, leaving armor
 * alone.
 */
#include "skills/SkillSkipTurn.h"

#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"

bool SkillSkipTurn::IsAttackable(ICard& target) { return &target == &Caster(); }

SkillResult SkillSkipTurn::OnAttack(ICard&) {
    GVar::Sound().PlayAttack();
    Caster().HP()->Remove(1);
    return SkillResult::Stop();
}
