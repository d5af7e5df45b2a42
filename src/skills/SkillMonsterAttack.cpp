#include "skills/SkillMonsterAttack.h"

#include "cards/ICard.h"

SkillResult SkillMonsterAttack::OnAttack(ICard& target) {
    SetLastUsedTurn(CurrentTurn());
    if (static_cast<int>(*target.Armor()) <= 0) {
        target.HP()->Remove(static_cast<int>(*Caster().Damage()));
    } else {
        // One armour point absorbs the whole strike, whatever the monster's damage.
        target.Armor()->Remove(1);
    }
    return SkillResult::Continue();
}
