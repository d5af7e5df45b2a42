#pragma once

#include "cards/CardBase.h"

class DataHero;
class DataPotion;
class InventoryHero;

// The player's card. Its damage and armour keep their base, so strikes and
// wear only take equipment bonuses away; its inventory holds picked-up items.
class CardHero : public CardBase {
public:
    IInventory* Inventory() const override;
    void SetData(const std::shared_ptr<DataCard>& data) override;
    bool Give(IConsumeRef consume) override;
    void Attach(IEquipRef equip) override;
    void Detach(eEquipType type) override;
    // Drops a weapon or shield worn to nothing, rebuilds the statistics, then tells the listeners.
    void NotifyDataChange() override;

    // Rebuilds the bonus layers of HP, Damage and Armor from the worn equipment.
    void RefreshStat();

    // The hero's side of the between-level item offer.
    bool AddWeapon(int value);
    bool AddShield(int value);
    bool AddHeart(int value);
    bool AddPotion(const std::shared_ptr<DataPotion>& record);
    bool AddGold(int value);

protected:
    ICardView& CreateView() override;

private:
    // Whether HP, Damage and Armor each wear exactly the bonuses above 0 of the worn pieces, in order.
    bool OptionsMatchEquipment() const;

    std::shared_ptr<DataHero> m_heroData;
    InventoryHero* m_inventory = nullptr;
};
