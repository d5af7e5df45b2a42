#include "skills/SkillPotion.h"

#include "cards/ConsumePotion.h"
#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"

SkillResult SkillPotion::OnAttack(ICard& target) {
    Contact(Caster(), target, PotionData);
    return SkillResult::Stop();
}

void SkillPotion::Contact(ICard& caster, ICard& target, const std::shared_ptr<DataPotion>& data) {
    if (target.HP()->IsMax()) {
        // At full health the potion is kept for later, or lost when there is no room.
        if (target.Give(std::make_shared<ConsumePotion>(&target, data))) {
            GVar::Sound().PlayInventory();
        } else {
            GVar::Sound().PlayMiss();
        }
    } else {
        GVar::Sound().PlayEat();
        target.HP()->Fill(static_cast<int>(*caster.HP()));
    }
    caster.HP()->Reset(false);
}
