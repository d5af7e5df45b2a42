/*
 * Attaches a new EquipWeapon made from the record to the target, without any comparison with what
 * it already carries, then empties the caster's damage.
 */
#include "skills/SkillWeapon.h"

#include "cards/EquipWeapon.h"
#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataWeapon.h"
#include "engine/Log.h"

SkillResult SkillWeapon::OnAttack(ICard& target) {
    Contact(Caster(), target, WeaponData);
    return SkillResult::Stop();
}

void SkillWeapon::Contact(ICard& caster, ICard& target, const std::shared_ptr<DataWeapon>& data) {
    GVar::Sound().PlayEquip();
    // Read before Attach, since the log line reports the difference the new weapon makes.
    const int before = static_cast<int>(*target.Damage());
    target.Attach(std::make_shared<EquipWeapon>(data));
    if (Log::Enabled()) {
        Log::Write(TextFormat::Format("Damage Up {0}", static_cast<int>(*target.Damage()) - before));
    }
    caster.Damage()->Reset(false);
}
