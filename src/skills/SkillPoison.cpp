#include "skills/SkillPoison.h"

#include "cards/BuffPoison.h"
#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "cards/RecordCast.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataPoison.h"

SkillResult SkillPoison::OnAttack(ICard& target) {
    GVar::Sound().PlayPoison();
    const auto record = RecordAs<DataPoison>(Caster().Data());
    const int duration = record ? record->duration : 0;
    const int tick = record ? record->tick_damage : 0;
    const auto* old = dynamic_cast<const BuffPoison*>(target.GetBuff(eBuffType::Poison));
    const int oldTotal = old ? old->RemainDuration() * old->TickDamage() : 0;
    const bool started = old && old->IsStarted();
    // Only a poison that does more harm than what is left of the old one replaces it;
    // replacing one that already ticks keeps it ticking, with a turn added for it.
    if (oldTotal < duration * tick) {
        target.RemoveBuff(eBuffType::Poison);
        target.AddBuff(std::make_shared<BuffPoison>(started ? duration + 1 : duration, &target, tick, started));
    }
    target.View().RefreshProp(ePropType::Poison, true);
    Caster().Damage()->Reset(false);
    return SkillResult::Stop();
}
