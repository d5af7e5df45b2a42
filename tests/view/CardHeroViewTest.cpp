/*
 * Checks what the hero's card shows and which effects it passes on to the screen. The tests change
 * the hero's health, equipment or record, call NotifyDataChange where the change does not reach
 * the view by itself, and read the card's children, its picture path or the shared panels. The
 * flash and the inventory panel are found when a hero's view starts, so those tests create them
 * first and then restart the run.
 */
#include "CardViewFixture.h"

#include "cards/IInventory.h"
#include "core/GVar.h"
#include "data/DataHero.h"
#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "data/DataLoader.h"
#include "data/DataPotion.h"
#include "engine/World.h"
#include "view/DamageTinter.h"
#include "view/EffectTemplates.h"
#include "view/IInventoryPanel.h"
#include "view/Tinter.h"

#include <utility>
#include <vector>

namespace {

class CardHeroViewTest : public CardViewFixture {
protected:
    std::string PicturePath() const { return p.Hero().View().Sprite() ? p.Hero().View().Sprite()->path : ""; }
    std::string BasePath() const { return p.Hero().Data()->path; }
};

TEST_F(CardHeroViewTest, HealthShowsAsCurrentOfMaximumEvenAtZeroAndGoldNever) {
    CardHero& hero = p.Hero();
    const ClampedIntRef hp = hero.HP()->GetTotal();
    EXPECT_FALSE(Shown(hero, "HP"));
    EXPECT_TRUE(Shown(hero, "HPMax"));
    EXPECT_EQ(Number(hero, "HPMax", "Current"), std::to_string(hp->value));
    EXPECT_EQ(Number(hero, "HPMax", "Max"), std::to_string(hp->max));

    hero.AddGold(10);
    EXPECT_FALSE(Shown(hero, "Gold"));

    // Removes exactly the current health, the edge where a number slot might otherwise be hidden.
    hero.HP()->Remove(hp->value);
    hero.NotifyDataChange();
    EXPECT_TRUE(Shown(hero, "HPMax"));
    EXPECT_EQ(Number(hero, "HPMax", "Current"), "0");
}

TEST_F(CardHeroViewTest, PictureFollowsTheWornEquipment) {
    CardHero& hero = p.Hero();
    EXPECT_EQ(PicturePath(), BasePath());
    EXPECT_FALSE(Shown(hero, "Shield"));
    hero.AddWeapon(2);
    // The picture path is the hero's base path plus a suffix for the equipment: "w" for a weapon,
    // "s" for a shield and "sw" for both.
    EXPECT_EQ(PicturePath(), BasePath() + "w");
    hero.AddShield(2);
    EXPECT_EQ(PicturePath(), BasePath() + "sw");
    EXPECT_TRUE(Shown(hero, "Shield"));
    hero.Detach(eEquipType::Weapon);
    hero.NotifyDataChange();
    EXPECT_EQ(PicturePath(), BasePath() + "s");
    // Every combination has its picture.
    EXPECT_NE(hero.View().Sprite(), nullptr);
}

TEST_F(CardHeroViewTest, PictureFollowsANewRecordAndStaysWithARepeatedOne) {
    CardHero& hero = p.Hero();
    hero.AddWeapon(2);
    const SpriteRef armed = hero.View().Sprite();
    // The same record again keeps the picture; another hero's record with the
    // same equipment takes that hero's picture.
    hero.NotifyDataChange();
    EXPECT_EQ(hero.View().Sprite(), armed);
    // The fixture plays hero 1, so record 2 has another base path. The assertions below make sure
    // the comparison means something.
    DataHeroRef other = GVar::Data().PickHero(2);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->path, BasePath());
    hero.SetData(other);
    hero.NotifyDataChange();
    // The weapon stays on through the change of record, hence the suffix.
    EXPECT_EQ(PicturePath(), other->path + "w");
}

// An inventory panel that records the slots it is given.
class FakeInventoryPanel : public Component, public IInventoryPanel {
public:
    void SetOwner(ICard* card) override { owner = card; }
    void SetSlot(int index, IConsume* consume) override { slots.emplace_back(index, consume); }

    ICard* owner = nullptr;
    std::vector<std::pair<int, IConsume*>> slots;
};

TEST_F(CardHeroViewTest, HitFlashAndInventoryReachTheScreensPanels) {
    SceneObject* flash = p.t.world.Instantiate(EffectTemplates::kDamageTinter);
    auto& panel = p.t.world.CreateObject("InventoryPanel").AddComponent<FakeInventoryPanel>();
    // A new run: the new hero's view finds the flash and the panel.
    p.GetStage().Restart(true);
    ASSERT_TRUE(p.RunUntilRest());
    // Fetched only after the restart, because a new run brings a new hero.
    CardHero& hero = p.Hero();
    EXPECT_EQ(panel.owner, &hero);

    Tinter& tinter = *flash->GetComponent<Tinter>();
    const int max = hero.HP()->GetTotal()->max;
    // Leaves max / 4 health in whole numbers. With a maximum of 20, 15 is removed and 5 stays, so
    // the ratio is 0.25 and the flash's opacity 0.1 * 0.75 = 0.075: the lower the health, the
    // stronger the flash.
    hero.HP()->Remove(max - max / 4);
    hero.NotifyDataChange();
    EXPECT_EQ(tinter.RemainCount(), 1);
    const float ratio = static_cast<float>(max / 4) / static_cast<float>(max);
    EXPECT_NEAR(tinter.MaxColor.a, 0.1f * (1.0f - ratio), 1e-5f);

    // Lets the health flash run out, so that the next count of 1 belongs to the armour flash
    // alone.
    p.t.StepSeconds(1.0f);
    ASSERT_EQ(tinter.RemainCount(), 0);
    hero.AddShield(3);
    hero.Armor()->Remove(1);
    hero.NotifyDataChange();
    EXPECT_EQ(tinter.MaxColor, flash->GetComponent<DamageTinter>()->ArmorColor);
    EXPECT_EQ(tinter.RemainCount(), 1);

    // Drops the slots recorded during the restart, leaving only the one the potion fills.
    panel.slots.clear();
    ASSERT_TRUE(hero.AddPotion(p.RecordAs<DataPotion>(eCardType::Potion)));
    ASSERT_EQ(panel.slots.size(), 1u);
    EXPECT_EQ(panel.slots.front().first, 0);
    EXPECT_EQ(panel.slots.front().second, hero.Inventory()->GetSlot(0));
}

TEST_F(CardHeroViewTest, WithReducedMotionAHitFlashesNothing) {
    SceneObject* flash = p.t.world.Instantiate(EffectTemplates::kDamageTinter);
    p.GetStage().Restart(true);
    ASSERT_TRUE(p.RunUntilRest());
    // The setting is global and outlives the test, so it is put back at the end. No ASSERT may
    // stand in between, since its early return would leave the setting on for later tests.
    GVar::Config().ReducedMotion = true;
    CardHero& hero = p.Hero();
    const Tinter& tinter = *flash->GetComponent<Tinter>();
    // Compared with the count before the hits, so the test does not depend on the tinter being
    // idle after the restart.
    const int before = tinter.RemainCount();
    hero.HP()->Remove(hero.HP()->GetTotal()->max / 2);
    hero.AddShield(3);
    hero.Armor()->Remove(1);
    hero.NotifyDataChange();
    EXPECT_EQ(tinter.RemainCount(), before) << "neither the hit nor the armour flash started";
    GVar::Config().ReducedMotion = false;
}

}  // namespace
