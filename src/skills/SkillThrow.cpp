/*
 * Hits monsters only: the caster's damage goes to armor first, what armor did not absorb goes to
 * HP, and both amounts are summed for the floater.
 */
#include "skills/SkillThrow.h"

#include "cards/CardMonster.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "stage/Stage.h"
#include "view/DamageFloaterPool.h"

bool SkillThrow::IsAttackable(ICard& target) {
    return SkillBase::IsAttackable(target) && dynamic_cast<CardMonster*>(&target) != nullptr;
}

SkillResult SkillThrow::OnAttack(ICard& target) {
    GVar::Sound().PlayThrow();
    const int damage = static_cast<int>(*Caster().Damage());
    // With damage 5 and 2 absorbed by armor, 3 is passed on to HP.
    int taken = target.Armor()->Remove(damage);
    if (damage - taken > 0) {
        taken += target.HP()->Remove(damage - taken);
    }
    if (Stage* stage = GetStage(); stage && stage->GetDamageFloaterPool()) {
        stage->GetDamageFloaterPool()->PushDamage(target.Position(), taken);
    }
    PlayAttackAnimation(Caster(), target.Index());
    PlayDamagedAnimation(target);
    return SkillResult::Stop();
}
