/*
 * Exercises the hero card: starting numbers, equipment, health, gold and potions. A weapon or
 * shield lends its own bonus object to the Damage or Armor statistic as an option, so wearing down
 * the statistic wears down the equipment too. NotifyDataChange brings the two back into line by
 * dropping spent shields and removing stray or repeated bonuses. Until it is called, a change made
 * directly to a statistic can leave them out of step.
 */
#include "cards/RulesFixture.h"

#include "cards/EquipShield.h"
#include "cards/IInventory.h"
#include "data/DataHero.h"
#include "data/DataPotion.h"
#include "data/DataShield.h"
#include "engine/Log.h"

namespace {

using CardHeroTest = RulesFixture;

TEST_F(CardHeroTest, StartsFromItsRecordWithAnEmptyPurseAndThreeSlots) {
    CardHero& hero = Hero();
    // Data() returns the base record type, so the cast also proves that the hero holds hero data
    // before its fields are compared.
    const auto record = std::dynamic_pointer_cast<DataHero>(hero.Data());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Total(hero.HP()), record->hp);
    EXPECT_EQ(Total(hero.Damage()), record->damage);
    EXPECT_EQ(Total(hero.Armor()), record->armor);
    EXPECT_EQ(Total(hero.Gold()), 0);
    ASSERT_NE(hero.Inventory(), nullptr);
    EXPECT_EQ(hero.Inventory()->MaxCount(), 3);
    EXPECT_EQ(hero.Inventory()->ItemCount(), 0);
    // Damage and armour keep their base: wear never takes the hero's own numbers.
    hero.Damage()->Remove(100);
    hero.Armor()->Remove(100);
    EXPECT_EQ(Total(hero.Damage()), record->damage);
    EXPECT_EQ(Total(hero.Armor()), record->armor);
}

TEST_F(CardHeroTest, AddWeaponAndAddShieldMergeWithWhatIsLeft) {
    CardHero& hero = Hero();
    const int baseDamage = Total(hero.Damage());
    const int baseArmor = Total(hero.Armor());
    hero.AddWeapon(3);
    hero.AddWeapon(2);
    EXPECT_EQ(hero.Damage()->GetOption()->value, 5);
    EXPECT_EQ(hero.Damage()->GetOption()->max, 5);
    EXPECT_EQ(Total(hero.Damage()), baseDamage + 5);

    hero.AddShield(4);
    hero.Armor()->Remove(2);  // two points of the shield worn away
    // Of the first shield 4 - 2 = 2 points are left, and the new one makes 3. The max follows to
    // 3, so the merged shield counts as full and the worn points are forgotten.
    hero.AddShield(1);
    EXPECT_EQ(hero.Armor()->GetOption()->value, 3);
    EXPECT_EQ(hero.Armor()->GetOption()->max, 3);
    EXPECT_EQ(Total(hero.Armor()), baseArmor + 3);
    ASSERT_NE(hero.GetEquip(eEquipType::Shield), nullptr);
    // The statistic wears the shield's own object.
    hero.Armor()->Remove(1);
    EXPECT_EQ(hero.GetEquip(eEquipType::Shield)->Armor()->value, 2);
}

TEST_F(CardHeroTest, AWornOutShieldIsDroppedAtTheNextNotification) {
    CardHero& hero = Hero();
    hero.AddShield(1);
    hero.Armor()->Remove(1);
    // At 0 the shield is still worn. Code that runs between the wear and the notification can
    // therefore meet equipment with no bonus left.
    EXPECT_NE(hero.GetEquip(eEquipType::Shield), nullptr);
    hero.NotifyDataChange();
    EXPECT_EQ(hero.GetEquip(eEquipType::Shield), nullptr);
    // A weapon stays as long as it has bonus left.
    hero.AddWeapon(2);
    hero.NotifyDataChange();
    EXPECT_NE(hero.GetEquip(eEquipType::Weapon), nullptr);
}

TEST_F(CardHeroTest, ANotificationLeavesEachStatWearingExactlyItsEquipmentsBonuses) {
    CardHero& hero = Hero();
    hero.AddWeapon(2);
    hero.AddShield(3);
    const IEquip* weapon = hero.GetEquip(eEquipType::Weapon);
    const IEquip* shield = hero.GetEquip(eEquipType::Shield);
    ASSERT_TRUE(weapon && shield);
    // The lists hold shared pointers, so comparing them compares identity: an equal number in a
    // different object would fail.
    const std::vector<ClampedIntRef> damage{weapon->Damage()};
    const std::vector<ClampedIntRef> armor{shield->Armor()};
    EXPECT_EQ(hero.Damage()->Options(), damage);
    EXPECT_EQ(hero.Armor()->Options(), armor);

    // A bonus no equipment lends, or one worn twice, is put right.
    hero.Armor()->AddOption(5);
    hero.NotifyDataChange();
    EXPECT_EQ(hero.Armor()->Options(), armor);
    EXPECT_EQ(hero.Damage()->Options(), damage);
    // Lends the weapon's bonus a second time and the shield's armour to the wrong statistic. The
    // notification must take both out and leave the single weapon entry.
    hero.Damage()->AddOption(weapon->Damage());
    hero.Damage()->AddOption(shield->Armor());
    hero.NotifyDataChange();
    EXPECT_EQ(hero.Damage()->Options(), damage);
    EXPECT_TRUE(hero.HP()->Options().empty());
}

TEST_F(CardHeroTest, AttachingAStrongerShieldKeepsTheLargerArmour) {
    CardHero& hero = Hero();
    auto weak = Record<DataShield>(eCardType::Shield);
    weak->armor = 2;
    auto strong = Record<DataShield>(eCardType::Shield);
    strong->armor = 4;
    // The stronger shield goes on first, so plain replacement would end at 2 and merging, as
    // AddShield does, at 6. Attach keeps the 4.
    hero.Attach(std::make_shared<EquipShield>(strong));
    hero.Attach(std::make_shared<EquipShield>(weak));
    EXPECT_EQ(hero.Armor()->GetOption()->value, 4);
}

TEST_F(CardHeroTest, AddHeartRaisesTheMaximumAndKeepsTheFilledFraction) {
    CardHero& hero = Hero();
    hero.HP()->SetBase(10);
    hero.HP()->Remove(5);
    // The hero is half full at 5 of 10. The maximum rises to 12 and half of that is 6, whereas
    // adding 2 to both numbers would give 7.
    hero.AddHeart(2);
    EXPECT_EQ(Total(hero.HP()), 6);
    EXPECT_EQ(Max(hero.HP()), 12);
}

TEST_F(CardHeroTest, AddGoldFillsThePurseAndAnnouncesTheRunGold) {
    CardHero& hero = Hero();
    hero.AddGold(25);
    // Taken after the first 25, so the running total must grow by just the 10 added next, while
    // the announcement carries the whole purse of 25 + 10 = 35.
    const int total = Props().TotalGold;
    // Starts at an amount the purse cannot reach here, so a listener that is never called shows up
    // as a failure.
    int announced = -1;
    Props().OnGoldChanged.Add([&](int gold) { announced = gold; });
    hero.AddGold(10);
    EXPECT_EQ(Total(hero.Gold()), 35);
    EXPECT_EQ(announced, 35);
    EXPECT_EQ(Props().Gold, 35);
    EXPECT_EQ(Props().TotalGold, total + 10);
}

TEST_F(CardHeroTest, AddPotionFillsTheSlotsAndAFullInventoryRefusesWithALogLine) {
    CardHero& hero = Hero();
    const auto potion = Record<DataPotion>(eCardType::Potion);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(hero.AddPotion(potion));
    }
    // Drops whatever was logged while the three slots were filled, so the line found below must
    // come from the refused fourth potion.
    p.log.Clear();
    EXPECT_FALSE(hero.AddPotion(potion));
    EXPECT_TRUE(p.log.Contains("Inventory is full"));
    EXPECT_EQ(hero.Inventory()->ItemCount(), 3);
}

}  // namespace
