/*
 * Drives the hero's own three-slot inventory with potions and antidotes and watches the slots, the
 * change listener, the hero's stats and the sound cues. An item is used up only if it has an
 * effect, so tests that need a successful Use first hurt or poison the hero.
 */
#include "cards/RulesFixture.h"

#include "cards/BuffPoison.h"
#include "cards/ConsumeAntidote.h"
#include "cards/ConsumePotion.h"
#include "cards/IInventory.h"
#include "data/DataAntidote.h"
#include "data/DataPotion.h"

namespace {

class InventoryHeroTest : public RulesFixture {
protected:
    IInventory& Inventory() const { return *Hero().Inventory(); }
    IConsumeRef Potion(int hp) const {
        auto record = Record<DataPotion>(eCardType::Potion);
        record->hp = hp;
        return std::make_shared<ConsumePotion>(&Hero(), record);
    }
    IConsumeRef Antidote() const {
        return std::make_shared<ConsumeAntidote>(&Hero(), Record<DataAntidote>(eCardType::Antidote));
    }
};

TEST_F(InventoryHeroTest, ItemsTakeTheLowestFreeSlotAndEveryChangeIsReported) {
    std::vector<std::pair<int, int>> reports;
    Inventory().AddListener([&](int from, int to) { reports.emplace_back(from, to); });
    for (int hp : {1, 2, 3}) {
        EXPECT_TRUE(Inventory().Add(Potion(hp)));
    }
    EXPECT_TRUE(Inventory().IsFull());
    EXPECT_EQ(Inventory().ItemCount(), 3);
    EXPECT_FALSE(Inventory().Add(Potion(4)));

    // A potion is refused at full health, so without this damage the Use below would fail and slot
    // 1 would stay taken.
    Hero().HP()->Remove(5);
    EXPECT_TRUE(Inventory().Use(1));
    EXPECT_EQ(Inventory().GetSlot(1), nullptr);
    EXPECT_FALSE(Inventory().IsFull());
    EXPECT_TRUE(Inventory().Add(Potion(9)));
    EXPECT_EQ(Inventory().GetSlot(1)->Number(), 9);
    EXPECT_EQ(Inventory().GetSlot(0)->Number(), 1);
    EXPECT_EQ(Inventory().GetSlot(2)->Number(), 3);
    // The last two reports are the use of slot 1 and its refill. The refused fourth potion adds no
    // report.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {1, 1}, {1, 1}}));
}

TEST_F(InventoryHeroTest, SlotsOutsideTheInventoryAreNone) {
    Inventory().Add(Potion(1));
    for (int index : {-1, 3, 100}) {
        EXPECT_FALSE(Inventory().IsValidIndex(index));
        EXPECT_EQ(Inventory().GetSlot(index), nullptr);
        EXPECT_FALSE(Inventory().Use(index));
        // Throw returns nothing to check, so the item count at the end shows that a bad index
        // removed nothing.
        Inventory().Throw(index);
    }
    EXPECT_FALSE(Inventory().Use(1));  // an empty slot
    EXPECT_EQ(Inventory().ItemCount(), 1);
}

TEST_F(InventoryHeroTest, ThrowAndClearEmptySlots) {
    Inventory().Add(Potion(1));
    Inventory().Add(Potion(2));
    Inventory().Throw(0);
    EXPECT_EQ(Inventory().GetSlot(0), nullptr);
    EXPECT_EQ(Inventory().ItemCount(), 1);
    std::vector<int> reported;
    Inventory().AddListener([&](int from, int) { reported.push_back(from); });
    Inventory().Clear();
    EXPECT_EQ(Inventory().ItemCount(), 0);
    // Slot 0 is already empty and slot 2 was never filled, yet Clear reports them too: listeners
    // hear about each slot, not only those that held an item.
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));
}

TEST_F(InventoryHeroTest, APotionIsDrunkOnlyWhenTheHeroIsHurt) {
    Inventory().Add(Potion(3));
    ClearCues();
    EXPECT_FALSE(Inventory().Use(0));
    EXPECT_NE(Inventory().GetSlot(0), nullptr);
    EXPECT_TRUE(Cues().empty());

    const int maxHP = Max(Hero().HP());
    Hero().HP()->Remove(5);
    EXPECT_TRUE(Inventory().Use(0));
    // Five lost and three restored leave the hero 2 below the maximum.
    EXPECT_EQ(Total(Hero().HP()), maxHP - 2);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Eat"});
}

TEST_F(InventoryHeroTest, AnAntidoteIsUsedOnlyOnAPoisonedHero) {
    Inventory().Add(Antidote());
    EXPECT_EQ(Inventory().GetSlot(0)->Number(), 1);
    EXPECT_FALSE(Inventory().Use(0));
    EXPECT_NE(Inventory().GetSlot(0), nullptr);

    // No turn change runs after this, so the poison is still on the hero when the antidote is
    // used.
    Hero().AddBuff(std::make_shared<BuffPoison>(3, &Hero(), 1, false));
    ClearCues();
    EXPECT_TRUE(Inventory().Use(0));
    EXPECT_FALSE(Hero().HasBuff(eBuffType::Poison));
    EXPECT_EQ(Inventory().GetSlot(0), nullptr);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Heal"});
}

}  // namespace
