#include "skills/SkillMonsterAttack.h"

#include "cards/ICard.h"

SkillResult SkillMonsterAttack::OnAttack(ICard& target) {
    SetLastUsedTurn(CurrentTurn());
    if (target.Armor()->GetTotal()->value <= 0) {
        target.HP()->Remove(Caster().Damage()->GetTotal()->value);
    } else {
        // One armour point absorbs the whole strike, whatever the monster's damage.
        target.Armor()->Remove(1);
    }
    return SkillResult::Continue();
}
