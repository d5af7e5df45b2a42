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

IInventory* CardHero::Inventory() const { return m_inventory; }

ICardView& CardHero::CreateView() { return TemplatePool::AddKept<CardHeroView>(Object()); }

void CardHero::SetData(const std::shared_ptr<DataCard>& data) {
    auto hero = RecordAs<DataHero>(data);
    if (!hero) {
        return;
    }
    if (!m_inventory) {
        m_inventory = &Object().AddComponent<InventoryHero>();
    }
    m_inventory->SetOwner(this);
    SetHP(hero->hp, false);
    SetDamage(hero->damage, true);
    SetArmor(hero->armor, true);
    SetRecord(data);
    m_heroData = std::move(hero);
    RefreshStat();
    NotifyDataChange();
}

void CardHero::RefreshStat() {
    RefreshOptions(*HP(), &IEquip::HP);
    RefreshOptions(*Damage(), &IEquip::Damage);
    RefreshOptions(*Armor(), &IEquip::Armor);
}

void CardHero::RefreshOptions(CardStat& stat, const ClampedIntRef& (IEquip::*bonus)() const) const {
    // The hero is told of nearly every change, and its options seldom differ
    // from the worn equipment's: a list that already matches is left as it is.
    const std::vector<ClampedIntRef>& options = stat.Options();
    std::size_t matched = 0;
    bool same = true;
    for (const auto& [type, equip] : Equips()) {
        const ClampedIntRef& option = (*equip.*bonus)();
        if (option->value <= 0) {
            continue;  // AddOption would leave it out
        }
        if (matched == options.size() || options[matched] != option) {
            same = false;
            break;
        }
        ++matched;
    }
    if (same && matched == options.size()) {
        return;
    }
    stat.RemoveOptions();
    for (const auto& [type, equip] : Equips()) {
        stat.AddOption((*equip.*bonus)());
    }
}

bool CardHero::Give(IConsumeRef consume) {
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
    Gold()->SetBase(value + static_cast<int>(*Gold()));
    NotifyDataChange();
    if (Stage* stage = GetStage()) {
        stage->Props().SetGold(static_cast<int>(*Gold()));
        stage->Props().AddTotalGold(value);
    }
    return true;
}
