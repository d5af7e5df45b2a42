#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DamageFloater;
class DataTextGroup;

// Six pools of floating numbers (damage, HP, weapon, armour, gold, score),
// each made from its own floater template and grown by one floater whenever
// a push finds every floater of its pool busy. Put it on its own object: it
// removes that object's children when it is created and keeps its floaters
// there. The templates must be registered before it is created
// (CardTemplates::Register registers the default ones).
class DamageFloaterPool : public Component {
public:
    using Pool = std::vector<DamageFloater*>;

    std::string DamageTemplate = "Prefabs/Main/Floater/Damage";
    std::string HPTemplate = "Prefabs/Main/Floater/HP";
    std::string WeaponTemplate = "Prefabs/Main/Floater/Weapon";
    std::string ArmorTemplate = "Prefabs/Main/Floater/Armor";
    std::string GoldTemplate = "Prefabs/Main/Floater/Gold";
    std::string ScoreTemplate = "Prefabs/Main/Floater/Score";

    // Each shows `value` in its localized format at the canvas `position`.
    void PushDamage(Vector2 position, int value);
    void PushScore(Vector2 position, int value);
    void PushGold(Vector2 position, int value);
    void PushHP(Vector2 position, int value);
    void PushWeapon(Vector2 position, int value);
    void PushArmor(Vector2 position, int value);

    void Push(Pool& pool, const std::string& templatePath, Vector2 position, int value, std::string_view format);
    DamageFloater* GetOrCreate(Pool& pool, const std::string& templatePath);
    // The first free (switched off) floater of the pool, or none.
    static DamageFloater* GetActive(const Pool& pool);
    DamageFloater* Create(const std::string& templatePath);
    void InitFloaters(Pool& pool, const std::string& templatePath, int count);

    const Pool& Damages() const { return m_damages; }
    const Pool& HPs() const { return m_hps; }
    const Pool& Weapons() const { return m_weapons; }
    const Pool& Armors() const { return m_armors; }
    const Pool& Golds() const { return m_golds; }
    const Pool& Scores() const { return m_scores; }

protected:
    void OnCreate() override;

private:
    // A floater format looked up once per text table: a language change
    // brings a new table, and with it a new look-up.
    struct FormatText {
        std::string_view id;
        std::weak_ptr<const DataTextGroup> table;
        std::string text;
    };
    static const std::string& Format(FormatText& format);

    FormatText m_damageFormat{"floater_damage", {}, {}};
    FormatText m_scoreFormat{"floater_score", {}, {}};
    FormatText m_goldFormat{"floater_gold", {}, {}};
    FormatText m_hpFormat{"floater_hp", {}, {}};
    FormatText m_weaponFormat{"floater_weapon", {}, {}};
    FormatText m_armorFormat{"floater_armor", {}, {}};
    Pool m_damages;
    Pool m_hps;
    Pool m_weapons;
    Pool m_armors;
    Pool m_golds;
    Pool m_scores;
};
