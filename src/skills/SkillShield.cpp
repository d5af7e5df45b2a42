/*
 * Compares the offered record with the target's current armor, and either refuses it with a sound
 * or attaches a new EquipShield and empties the caster's armor.
 */
#include "skills/SkillShield.h"

#include "cards/EquipShield.h"
#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataShield.h"
#include "engine/Log.h"

SkillResult SkillShield::OnAttack(ICard& target) {
    Contact(Caster(), target, ShieldData);
    return SkillResult::Stop();
}

void SkillShield::Contact(ICard& caster, ICard& target, const std::shared_ptr<DataShield>& data) {
    // A shield no stronger than what is left of the worn one changes nothing.
    if (target.Armor()->OptionValue() >= data->armor) {
        // Equal counts as refused: 3 left against a record of 3 stops here, and the early return
        // leaves the caster's armor as it was.
        GVar::Sound().PlayMiss();
        return;
    }
    GVar::Sound().PlayEquip();
    const int before = static_cast<int>(*target.Armor());
    target.Attach(std::make_shared<EquipShield>(data));
    if (Log::Enabled()) {
        Log::Write(TextFormat::Format("Armor Up {0}", static_cast<int>(*target.Armor()) - before));
    }
    caster.Armor()->Reset(false);
}
