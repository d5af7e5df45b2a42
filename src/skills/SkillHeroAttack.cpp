/*
 * Spends the caster's damage on armour, then on HP, and shows the sum as a single number before
 * both cards are animated.
 */
#include "skills/SkillHeroAttack.h"

#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "engine/Log.h"
#include "stage/Stage.h"
#include "view/DamageFloaterPool.h"

#include <algorithm>

SkillResult SkillHeroAttack::OnAttack(ICard& target) {
    GVar::Sound().PlayAttack();
    const int hpBefore = static_cast<int>(*target.HP());
    const int armorBefore = static_cast<int>(*target.Armor());
    int left = static_cast<int>(*Caster().Damage());
    int dealt = 0;
    // Armour absorbs the strike point for point before HP is touched.
    if (armorBefore > 0) {
        // Damage 5 against 2 armour deals 2 here and leaves 3 for HP, so dealt ends at 5 if HP is
        // at least 3.
        dealt = std::min(left, armorBefore);
        target.Armor()->Remove(dealt);
        left -= dealt;
    }
    if (left > 0) {
        // Capped at the HP left, so the number shown leaves out excess damage: 3 left against 1 HP
        // adds only 1.
        const int taken = std::min(left, static_cast<int>(*target.HP()));
        target.HP()->Remove(taken);
        dealt += taken;
    }
    if (Stage* stage = GetStage(); stage && stage->GetDamageFloaterPool()) {
        stage->GetDamageFloaterPool()->PushDamage(target.Position(), dealt);
    }
    PlayAttackAnimation(Caster(), target.Index());
    PlayDamagedAnimation(target);
    // Tested first to spare the formatting when logging is off.
    if (Log::Enabled()) {
        Log::Write(TextFormat::Format("HP {0}->{1}, Armor {2}->{3}", hpBefore, static_cast<int>(*target.HP()),
                                      armorBefore, static_cast<int>(*target.Armor())));
    }
    return SkillResult::Continue();
}
