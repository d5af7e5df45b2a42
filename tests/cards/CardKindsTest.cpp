/*
 * Covers what sets the kinds of card apart: where their numbers come from, when the hero may touch
 * them, and what they sound like when looted. Tests adjust a data record before placing the card,
 * because the card takes its numbers from the record at placement. The touch check comes in two
 * forms, one of which also fills in a refusal text and empties it on success. IsEffectable decides
 * how an item is drawn by weighing it against the hero's present condition.
 */
#include "cards/RulesFixture.h"

#include "cards/BuffPoison.h"
#include "cards/CardBlocker.h"
#include "cards/CardBoss.h"
#include "cards/CardMonster.h"
#include "cards/CardRandom.h"
#include "cards/IInventory.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "data/DataBlocker.h"
#include "data/DataBoss.h"
#include "data/DataGold.h"
#include "data/DataLoader.h"
#include "data/DataPoison.h"
#include "data/DataPotion.h"
#include "data/DataRandom.h"
#include "data/DataShield.h"
#include "data/DataTrash.h"
#include "view/ImageMessage.h"

namespace {

using CardKindsTest = RulesFixture;

TEST_F(CardKindsTest, AMonsterTakesItsNumbersFromItsRecord) {
    auto record = MonsterRecord(7, 3, 2);
    record->score = 11;
    auto& monster = Place<CardMonster>(kRight, record);
    EXPECT_EQ(Total(monster.HP()), 7);
    EXPECT_EQ(Total(monster.Damage()), 3);
    EXPECT_EQ(Total(monster.Armor()), 2);
    EXPECT_EQ(Total(monster.Score()), 11);
    EXPECT_EQ(Total(monster.Gold()), 0);
    EXPECT_FALSE(monster.IsBoss());
    // A monster's numbers do not keep their base: strikes take them to 0.
    monster.Damage()->Remove(3);
    EXPECT_EQ(Total(monster.Damage()), 0);
}

TEST_F(CardKindsTest, AutomaticStrikesFollowTheRecord) {
    struct Case {
        int autoAttack;
        bool before;
        bool after;  // after one automatic strike
    };
    // Settings 1 and 2 begin with an automatic strike. The first is used up by one strike and the
    // second goes on, while 0 and 3 report none before or after.
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{3, false, false}}) {
        // Each row places a new monster on the same cell, so a strike marked in one row does not
        // carry over to the next.
        auto& monster = Place<CardMonster>(kRight, MonsterRecord(5, 1, 0, c.autoAttack));
        EXPECT_EQ(monster.HasAutoAttack(), c.before) << c.autoAttack;
        monster.SetAutoAttack(true);
        EXPECT_EQ(monster.HasAutoAttack(), c.after) << c.autoAttack;
    }
}

TEST_F(CardKindsTest, ABossAnnouncesItselfWithTheBanner) {
    ImageMessage& banner = *GetStage().GetImageMessage();
    // Puts away any banner already showing, so the one read below is the boss's own.
    banner.Hide();
    auto& boss = Place<CardBoss>(kRight, Record<DataBoss>(eCardType::Boss));
    EXPECT_TRUE(boss.IsBoss());
    EXPECT_EQ(boss.Type(), eCardType::Boss);
    // Current() is optional and is dereferenced on the next line, so an absent banner has to end
    // the test here.
    ASSERT_TRUE(banner.Current().has_value());
    const ImageMessageParam& shown = *banner.Current();
    EXPECT_EQ(shown.Text, "A boss appears!");
    EXPECT_EQ(shown.Sprite, GVar::Game().BossSpawnImage);
    EXPECT_FLOAT_EQ(shown.UpSec, 0.3f);
    EXPECT_FLOAT_EQ(shown.OnSec, 0.7f);
    EXPECT_FLOAT_EQ(shown.DownSec, 0.3f);
    EXPECT_FLOAT_EQ(shown.OffsetImage, 0.0f);
    EXPECT_FLOAT_EQ(shown.OffsetText, -180.0f);
}

TEST_F(CardKindsTest, TrashIsBornLootedAndSteppingOntoItSoundsAMove) {
    ICard& trash = Place(kRight, Record<DataTrash>(eCardType::Trash));
    // Nothing has changed the state since placement, so trash reaches Loot by itself and can be
    // touched straight away.
    EXPECT_EQ(trash.State(), eCardState::Loot);
    EXPECT_TRUE(trash.CanTouchedBy(&Hero()));
    // The recorded cues are compared as a whole list, so earlier sounds must be cleared for only
    // those of OnLoot to count.
    ClearCues();
    trash.OnLoot();
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Move"});
}

TEST_F(CardKindsTest, AGoldCardWithAFixedRangeHoldsExactlyThatAmount) {
    auto record = Record<DataGold>(eCardType::Gold);
    record->min = 6;
    record->max = 6;
    // With min equal to max only one amount is possible. Repeating the placement makes a draw that
    // strays outside the range more likely to be noticed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Total(Place(kRight, record).Gold()), 6);
    }
}

TEST_F(CardKindsTest, AFreeBoxWithoutLifeTimeAcceptsEveryTouchAndNeverBreaks) {
    auto record = Record<DataRandom>(eCardType::Random);
    record->gold = 0;
    // A turn of 0 means that the box has no life time, not that it has run out, so ten turn
    // changes leave it whole.
    record->turn = 0;
    auto& box = Place<CardRandom>(kRight, record);
    // Begins with text in it, so an accepted touch has to clear the string rather than just leave
    // it alone.
    std::string error = "stale";
    EXPECT_TRUE(box.CanTouchedBy(&Hero(), error));
    EXPECT_TRUE(error.empty());
    for (int i = 0; i < 10; ++i) {
        TurnChange();
    }
    EXPECT_EQ(box.State(), eCardState::Normal);
    EXPECT_FALSE(box.Broken);
}

TEST_F(CardKindsTest, ABoxRefusesAHeroThatCannotPayItsPrice) {
    auto record = Record<DataRandom>(eCardType::Random);
    record->gold = 5;
    record->turn = 0;
    auto& box = Place<CardRandom>(kRight, record);
    EXPECT_EQ(Total(box.Gold()), 5);
    // Four gold is one short of the price. One more makes exactly 5, which is enough, so the price
    // is a minimum and not an amount to exceed.
    Hero().AddGold(4);
    std::string error;
    EXPECT_FALSE(box.CanTouchedBy(&Hero(), error));
    EXPECT_EQ(error, "You need 5 gold to open this.");
    EXPECT_FALSE(box.CanTouchedBy(&Hero()));
    Hero().AddGold(1);
    EXPECT_TRUE(box.CanTouchedBy(&Hero(), error));
    // The string still held the refusal from the earlier call, so success must have emptied it.
    EXPECT_TRUE(error.empty());
}

TEST_F(CardKindsTest, ABoxWithOneTurnBreaksAtTheFirstTurnChange) {
    auto record = Record<DataRandom>(eCardType::Random);
    record->turn = 1;
    auto& box = Place<CardRandom>(kRight, record);
    EXPECT_EQ(Total(box.LifeTime()), 1);
    // The count falls from 1 to 0 and the box breaks in this same change, with no extra turn spent
    // at 0.
    TurnChange();
    EXPECT_EQ(box.State(), eCardState::Loot);
    EXPECT_TRUE(box.Broken);
    ClearCues();
    box.OnLoot();
    // A box that broke sounds a miss when looted, unlike trash and a finished blocker, which sound
    // a move.
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Miss"});
}

TEST_F(CardKindsTest, ABlockerWaitsItsTurnsThenBecomesLoot) {
    auto record = Record<DataBlocker>(eCardType::Blocker);
    record->turn = 3;
    auto& blocker = Place<CardBlocker>(kRight, record);
    // The life time reads 2 and then 1 after these two changes while the way stays blocked. The
    // third change takes it to 0 and turns the card into loot.
    for (int change = 1; change <= 2; ++change) {
        // Declared afresh in each pass, so the refusal text must be written every time and cannot
        // be left over from the pass before.
        std::string error;
        EXPECT_FALSE(blocker.CanTouchedBy(&Hero(), error));
        EXPECT_EQ(error, "It still blocks the way. Wait a few turns.");
        EXPECT_FALSE(blocker.CanTouchedBy(&Hero()));
        TurnChange();
        EXPECT_EQ(blocker.State(), eCardState::Normal) << change;
        EXPECT_EQ(Total(blocker.LifeTime()), 3 - change);
    }
    TurnChange();
    EXPECT_EQ(blocker.State(), eCardState::Loot);
    std::string error = "stale";
    EXPECT_TRUE(blocker.CanTouchedBy(&Hero(), error));
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(blocker.CanTouchedBy(&Hero()));
    ClearCues();
    blocker.OnLoot();
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Move"});
}

TEST_F(CardKindsTest, AShieldIsDrawnNormallyOnlyWhileStrongerThanTheWornOne) {
    auto record = Record<DataShield>(eCardType::Shield);
    record->armor = 3;
    ICard& shield = Place(kRight, record);
    EXPECT_TRUE(shield.IsEffectable(&Hero()));
    // AddShield merges, so the worn armour goes from 2 to 2 + 1 = 3. The card's 3 beats the first
    // but only ties with the second, and a tie counts as no gain.
    Hero().AddShield(2);
    EXPECT_TRUE(shield.IsEffectable(&Hero()));
    Hero().AddShield(1);  // 3 worn: as strong as the card
    EXPECT_FALSE(shield.IsEffectable(&Hero()));
    EXPECT_FALSE(shield.IsEffectable(nullptr));
}

TEST_F(CardKindsTest, APotionAtFullHealthHelpsOnlyWhileThereIsRoom) {
    ICard& potion = Place(kRight, eCardType::Potion);
    // At full health there is nothing to heal, so only a free slot can make the potion useful in
    // the first half of the test.
    ASSERT_TRUE(Hero().HP()->IsMax());
    EXPECT_TRUE(potion.IsEffectable(&Hero()));
    const auto record = Record<DataPotion>(eCardType::Potion);
    for (int i = 0; i < 3; ++i) {
        Hero().AddPotion(record);
    }
    EXPECT_FALSE(potion.IsEffectable(&Hero()));
    // The slots are still full, but one missing hit point is reason enough: either need alone
    // makes the potion count.
    Hero().HP()->Remove(1);
    EXPECT_TRUE(potion.IsEffectable(&Hero()));
}

TEST_F(CardKindsTest, APoisonIsDrawnNormallyUnlessTheWornOneDoesMoreHarm) {
    auto record = Record<DataPoison>(eCardType::Poison);
    record->duration = 3;
    record->tick_damage = 2;  // 6 in all
    ICard& poison = Place(kRight, record);
    CardHero& hero = Hero();
    EXPECT_TRUE(poison.IsEffectable(&hero));
    // Harm left is the remaining turns times the damage per turn, here 2 x 3 = 6 against the
    // card's 3 x 2 = 6. A tie still draws the poison normally, the reverse of the rule for
    // shields.
    hero.AddBuff(std::make_shared<BuffPoison>(2, &hero, 3, true));  // 6 left: equal
    EXPECT_TRUE(poison.IsEffectable(&hero));
    // This poison replaces the one before it, so the harm left is 7 x 1 = 7 and not 6 + 7. That is
    // more than the card's 6.
    hero.AddBuff(std::make_shared<BuffPoison>(7, &hero, 1, true));  // 7 left
    EXPECT_FALSE(poison.IsEffectable(&hero));
}

}  // namespace
