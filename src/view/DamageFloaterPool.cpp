/*
 * Each push takes its kind's cached format, picks a free floater or builds a new one, writes the
 * text and starts it. A floater counts as free while its component is switched off, so there is no
 * list of busy ones and nothing has to be handed back. The pools hold plain pointers to floaters
 * kept under this component's object, and OnCreate fills them once that object has been emptied.
 */
#include "view/DamageFloaterPool.h"

#include "core/GVar.h"
#include "core/TextFormat.h"
#include "data/DataLoader.h"
#include "data/DataTextGroup.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "ui/SceneObjectUtil.h"
#include "view/DamageFloater.h"

void DamageFloaterPool::PushDamage(Vector2 position, int value) {
    Push(m_damages, DamageTemplate, position, value, Format(m_damageFormat));
}

void DamageFloaterPool::PushScore(Vector2 position, int value) {
    Push(m_scores, ScoreTemplate, position, value, Format(m_scoreFormat));
}

void DamageFloaterPool::PushGold(Vector2 position, int value) {
    Push(m_golds, GoldTemplate, position, value, Format(m_goldFormat));
}

void DamageFloaterPool::PushHP(Vector2 position, int value) {
    Push(m_hps, HPTemplate, position, value, Format(m_hpFormat));
}

void DamageFloaterPool::PushWeapon(Vector2 position, int value) {
    Push(m_weapons, WeaponTemplate, position, value, Format(m_weaponFormat));
}

void DamageFloaterPool::PushArmor(Vector2 position, int value) {
    Push(m_armors, ArmorTemplate, position, value, Format(m_armorFormat));
}

// The weak pointer does not keep an old table alive, yet its ownership can still be compared after
// the table is gone. The result refers to the cached member, so a push with an unchanged table
// does no look-up and no copy of the format.
const std::string& DamageFloaterPool::Format(FormatText& format) {
    const std::shared_ptr<DataTextGroup>& table = GVar::Data().Texts;
    // Compared by owner, so a new table at a freed table's address still counts as new.
    const bool sameTable = !format.table.owner_before(table) && !table.owner_before(format.table);
    if (!sameTable) {
        format.table = table;
        format.text = table->Find(format.id);
    }
    return format.text;
}

// A push that gets no floater is dropped silently. With an Offset of (0, 30), a push at (100, 200)
// starts at (100, 230).
void DamageFloaterPool::Push(Pool& pool, const std::string& templatePath, Vector2 position, int value,
                             std::string_view format) {
    DamageFloater* floater = GetOrCreate(pool, templatePath);
    if (!floater) {
        return;
    }
    floater->SetText(TextFormat::Format(format, value));
    // Positions and offsets are both canvas (reference resolution) units
    // here, so the offset needs no screen scaling.
    floater->StartFloating(position + floater->Offset);
}

DamageFloater* DamageFloaterPool::GetOrCreate(Pool& pool, const std::string& templatePath) {
    if (DamageFloater* free = GetActive(pool)) {
        return free;
    }
    // Damage starts with five floaters, so a sixth push while all five are busy adds a sixth,
    // which then stays in the pool for reuse.
    DamageFloater* created = Create(templatePath);
    if (created) {
        pool.push_back(created);
    }
    return created;
}

DamageFloater* DamageFloaterPool::GetActive(const Pool& pool) {
    for (DamageFloater* floater : pool) {
        if (!floater->IsEnabled()) {
            return floater;
        }
    }
    return nullptr;
}

DamageFloater* DamageFloaterPool::Create(const std::string& templatePath) {
    SceneObject* object = GetWorld().Instantiate(templatePath, &Object());
    if (!object) {
        return nullptr;
    }
    DamageFloater* floater = object->GetComponentInChildren<DamageFloater>();
    if (!floater) {
        // No pool will ever point to this object, so it is removed here rather than left behind as
        // a stray child.
        object->DestroyImmediate();
        return nullptr;
    }
    floater->StopFloating();
    return floater;
}

void DamageFloaterPool::InitFloaters(Pool& pool, const std::string& templatePath, int count) {
    // This drops the pointers only, not the objects. A floater that cannot be made is skipped, so
    // the pool may end up shorter than count.
    pool.clear();
    for (int i = 0; i < count; ++i) {
        if (DamageFloater* floater = Create(templatePath)) {
            pool.push_back(floater);
        }
    }
}

void DamageFloaterPool::OnCreate() {
    // This has to come before the pools are filled, or it would remove the floaters they point to.
    SceneObjectUtil::RemoveChildren(this);
    InitFloaters(m_damages, DamageTemplate, 5);
    InitFloaters(m_hps, HPTemplate, 1);
    InitFloaters(m_weapons, WeaponTemplate, 1);
    InitFloaters(m_armors, ArmorTemplate, 1);
    InitFloaters(m_golds, GoldTemplate, 1);
    InitFloaters(m_scores, ScoreTemplate, 5);
}
