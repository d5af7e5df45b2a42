#include "view/DamageFloaterPool.h"

#include "core/GVar.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "ui/SceneObjectUtil.h"
#include "view/DamageFloater.h"

void DamageFloaterPool::PushDamage(Vector2 position, int value) {
    Push(m_damages, DamageTemplate, position, value, GVar::Texts().Find("floater_damage"));
}

void DamageFloaterPool::PushScore(Vector2 position, int value) {
    Push(m_scores, ScoreTemplate, position, value, GVar::Texts().Find("floater_score"));
}

void DamageFloaterPool::PushGold(Vector2 position, int value) {
    Push(m_golds, GoldTemplate, position, value, GVar::Texts().Find("floater_gold"));
}

void DamageFloaterPool::PushHP(Vector2 position, int value) {
    Push(m_hps, HPTemplate, position, value, GVar::Texts().Find("floater_hp"));
}

void DamageFloaterPool::PushWeapon(Vector2 position, int value) {
    Push(m_weapons, WeaponTemplate, position, value, GVar::Texts().Find("floater_weapon"));
}

void DamageFloaterPool::PushArmor(Vector2 position, int value) {
    Push(m_armors, ArmorTemplate, position, value, GVar::Texts().Find("floater_armor"));
}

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
        object->DestroyImmediate();
        return nullptr;
    }
    floater->StopFloating();
    return floater;
}

void DamageFloaterPool::InitFloaters(Pool& pool, const std::string& templatePath, int count) {
    pool.clear();
    for (int i = 0; i < count; ++i) {
        if (DamageFloater* floater = Create(templatePath)) {
            pool.push_back(floater);
        }
    }
}

void DamageFloaterPool::OnCreate() {
    SceneObjectUtil::RemoveChildren(this);
    InitFloaters(m_damages, DamageTemplate, 5);
    InitFloaters(m_hps, HPTemplate, 1);
    InitFloaters(m_weapons, WeaponTemplate, 1);
    InitFloaters(m_armors, ArmorTemplate, 1);
    InitFloaters(m_golds, GoldTemplate, 1);
    InitFloaters(m_scores, ScoreTemplate, 5);
}
