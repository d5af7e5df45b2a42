/*
 * Keeps the hero's statistics in step with its worn equipment and routes pickups and between-level
 * offers into them. HP, Damage and Armor each hold the equipment's own bonus objects as options,
 * shared rather than copied. SetData must succeed once before the inventory exists. Attach, Detach
 * and NotifyDataChange each call RefreshStat, which rebuilds the options only when they no longer
 * match.
 */
#include "cards/CardHero.h"

#include "cards/ConsumePotion.h"
#include "cards/EquipShield.h"
#include "cards/EquipWeapon.h"
#include "cards/InventoryHero.h"
#include "cards/RecordCast.h"
#include "data/DataHero.h"
#include "data/DataPotion.h"
#include "data/DataShield.h"
#include "data/DataWeapon.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "stage/Stage.h"
#include "view/CardHeroView.h"

#include <array>

IInventory* CardHero::Inventory() const { return m_inventory; }

ICardView& CardHero::CreateView() { return TemplatePool::AddKept<CardHeroView>(Object()); }

void CardHero::SetData(const std::shared_ptr<DataCard>& data) {
    auto hero = RecordAs<DataHero>(data);
    if (!hero) {
        return;
    }
    // The inventory component is added once and kept when a later record is set.
    if (!m_inventory) {
        m_inventory = &Object().AddComponent<InventoryHero>();
    }
    m_inventory->SetOwner(this);
    SetHP(hero->hp, false);
    SetDamage(hero->damage, true);
    SetArmor(hero->armor, true);
    SetRecord(data);
    m_heroData = std::move(hero);
    // Bonuses go back in before NotifyDataChange, which drops a weapon or shield whose statistic
    // has no option.
    RefreshStat();
    NotifyDataChange();
}

void CardHero::RefreshStat() {
    // The hero is told of nearly every change, and its options seldom differ
    // from the worn equipment's: lists that already match are left as they are.
    if (OptionsMatchEquipment()) {
        return;
    }
    HP()->RemoveOptions();
    Damage()->RemoveOptions();
    Armor()->RemoveOptions();
    for (const auto& [type, equip] : Equips()) {
        HP()->AddOption(equip->HP());
        Damage()->AddOption(equip->Damage());
        Armor()->AddOption(equip->Armor());
    }
}

bool CardHero::OptionsMatchEquipment() const {
    const std::array<const std::vector<ClampedIntRef>*, 3> options{&HP()->Options(), &Damage()->Options(),
                                                                   &Armor()->Options()};
    // matched[i] counts the options of statistic i paired so far and is also the index of the next
    // one to compare. A weapon giving 5 damage and a shield giving 3 armour end with {0, 1, 1}.
    std::array<std::size_t, 3> matched{};
    for (const auto& [type, equip] : Equips()) {
        const std::array<const ClampedIntRef*, 3> bonuses{&equip->HP(), &equip->Damage(), &equip->Armor()};
        for (std::size_t i = 0; i < bonuses.size(); ++i) {
            const ClampedIntRef& bonus = *bonuses[i];
            if (bonus->value <= 0) {
                continue;  // AddOption would leave it out
            }
            // References are compared, not amounts: another piece with an equal bonus is still a
            // mismatch.
            if (matched[i] == options[i]->size() || (*options[i])[matched[i]] != bonus) {
                return false;
            }
            ++matched[i];
        }
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Leftover options mean a piece was removed or its bonus wore down to 0, so a rebuild is
        // due.
        if (matched[i] != options[i]->size()) {
            return false;
        }
    }
    return true;
}

bool CardHero::Give(IConsumeRef consume) {
    // Before SetData has made the inventory, items are refused just as when it is full.
    if (!m_inventory || m_inventory->IsFull()) {
        Log::Write("Inventory is full");
        return false;
    }
    return m_inventory->Add(std::move(consume));
}

void CardHero::Attach(IEquipRef equip) {
    CardBase::Attach(std::move(equip));
    RefreshStat();
}

void CardHero::Detach(eEquipType type) {
    CardBase::Detach(type);
    RefreshStat();
}

void CardHero::NotifyDataChange() {
    // Worn-out pieces go before the refresh, so listeners called by CardBase see the final
    // statistics.
    if (!Damage()->HasOption()) {
        DropEquip(eEquipType::Weapon);
    }
    if (!Armor()->HasOption()) {
        DropEquip(eEquipType::Shield);
    }
    RefreshStat();
    CardBase::NotifyDataChange();
}

bool CardHero::AddWeapon(int value) {
    auto record = std::make_shared<DataWeapon>();
    record->Type = eCardType::Weapon;
    // The remaining bonus is read before Detach, whose refresh takes it off the statistic. With 3
    // left and an offer of 4, the new weapon starts full at 7.
    record->damage = value + Damage()->GetOption()->value;
    Detach(eEquipType::Weapon);
    Attach(std::make_shared<EquipWeapon>(record));
    NotifyDataChange();
    return true;
}

bool CardHero::AddShield(int value) {
    auto record = std::make_shared<DataShield>();
    record->Type = eCardType::Shield;
    record->armor = value + Armor()->GetOption()->value;
    Detach(eEquipType::Shield);
    Attach(std::make_shared<EquipShield>(record));
    NotifyDataChange();
    return true;
}

bool CardHero::AddHeart(int value) {
    HP()->AddBase(value);
    NotifyDataChange();
    return true;
}

bool CardHero::AddPotion(const std::shared_ptr<DataPotion>& record) {
    return Give(std::make_shared<ConsumePotion>(this, record));
}

bool CardHero::AddGold(int value) {
    // The new base is the current total plus the gain: 10 held and 5 gained give 15. The stage
    // then receives 15 as its gold but only 5 towards the total earned.
    Gold()->SetBase(value + static_cast<int>(*Gold()));
    NotifyDataChange();
    if (Stage* stage = GetStage()) {
        stage->Props().SetGold(static_cast<int>(*Gold()));
        stage->Props().AddTotalGold(value);
    }
    return true;
}
