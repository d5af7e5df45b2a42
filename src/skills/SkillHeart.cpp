/*
 * Adds the record's hp to the target's HP base, then resets the caster's own HP.
 */
#include "skills/SkillHeart.h"

#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataHeart.h"

SkillResult SkillHeart::OnAttack(ICard& target) {
    Contact(Caster(), target, HeartData);
    return SkillResult::Stop();
}

// data is dereferenced unchecked, so it must be set.
void SkillHeart::Contact(ICard& caster, ICard& target, const std::shared_ptr<DataHeart>& data) {
    GVar::Sound().PlayUp1();
    target.HP()->AddBase(data->hp);
    caster.HP()->Reset(false);
}
