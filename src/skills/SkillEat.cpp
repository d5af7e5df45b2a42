/*
 * Heals the caster by GetRecover, which also feeds the slot's text, so the number shown and the
 * healing agree.
 */
#include "skills/SkillEat.h"

#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataSkill.h"

#include <algorithm>
#include <cmath>

bool SkillEat::IsUsable() const { return SkillBase::IsUsable() && !Caster().HP()->IsMax(); }

// Cool-down and HP are tested in IsUsable, not here.
bool SkillEat::IsAttackable(ICard& target) { return &target == &Caster(); }

int SkillEat::GetRecover() const {
    const int maxHP = Caster().HP()->GetTotal()->max;
    // Single precision, multiplied in this order, so that the rounding matches the shown number.
    const float percent = static_cast<float>(Data()->factor1) * 0.01f;
    // Rounded up, then capped: with factor1 30 and factor2 10, a maximum of 12 gives 3.6 and heals
    // 4, while a maximum of 50 stops at 10.
    const float recover = std::ceil(percent * static_cast<float>(maxHP));
    return std::min(static_cast<int>(recover), Data()->factor2);
}

std::string SkillEat::GetEffectString() const { return TextFormat::Format("+{0}", GetRecover()); }

SkillResult SkillEat::OnAttack(ICard&) {
    GVar::Sound().PlayEat();
    Caster().HP()->Fill(GetRecover());
    return SkillResult::Stop();
}
