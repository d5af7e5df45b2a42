#include "cards/CardHero.h"

#include "cards/ConsumePotion.h"
#include "cards/EquipShield.h"
#include "cards/EquipWeapon.h"
#include "cards/InventoryHero.h"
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
    auto hero = std::dynamic_pointer_cast<DataHero>(data);
    if (!hero) {
        return;
    }
    if (!m_inventory) {
        m_inventory = &Object().AddComponent<InventoryHero>();
    }
    m_inventory->SetOwner(this);
    SetHP(std::make_shared<CardStat>(hero->hp, false));
    SetDamage(std::make_shared<CardStat>(hero->damage, true));
    SetArmor(std::make_shared<CardStat>(hero->armor, true));
    SetRecord(data);
    m_heroData = std::move(hero);
    RefreshStat();
    NotifyDataChange();
}

namespace {

using EquipBonus = const ClampedIntRef& (IEquip::*)() const;

// The stat wears exactly the equipment's bonuses above 0, in the equipment's order.
bool WearsEquipBonuses(const CardStat& stat, const std::map<eEquipType, IEquipRef>& equips, EquipBonus bonus) {
    const std::vector<ClampedIntRef>& options = stat.Options();
    std::size_t worn = 0;
    for (const auto& [type, equip] : equips) {
        const ClampedIntRef& value = ((*equip).*bonus)();
        if (value->value > 0 && (worn >= options.size() || options[worn++] != value)) {
            return false;
        }
    }
    return worn == options.size();
}

}  // namespace

void CardHero::RefreshStat() {
    // A data change refreshes the stats each time; mostly they wear the equipment's bonuses already.
    const auto& equips = Equips();
    if (WearsEquipBonuses(*HP(), equips, &IEquip::HP) && WearsEquipBonuses(*Damage(), equips, &IEquip::Damage) &&
        WearsEquipBonuses(*Armor(), equips, &IEquip::Armor)) {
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
