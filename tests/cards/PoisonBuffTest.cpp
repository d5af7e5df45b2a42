/*
 * Applies poison to the hero and follows it turn change by turn change through HP, the buff's own
 * counters and the hero's listeners. The last constructor argument decides whether the first turn
 * change already hurts or only starts the poison.
 */
#include "cards/RulesFixture.h"

#include "cards/BuffPoison.h"

namespace {

// The hero's HP after each of the first turn changes once a poison is applied.
class PoisonBuffTest : public RulesFixture {
protected:
    // Fixes the base HP at 20 and the damage at 2 per tick, so the expected lists can be worked
    // out by hand.
    std::vector<int> Timeline(int turns, bool started, int changes) {
        CardHero& hero = Hero();
        hero.HP()->SetBase(20);
        hero.AddBuff(std::make_shared<BuffPoison>(turns, &hero, 2, started));
        std::vector<int> hp;
        for (int i = 0; i < changes; ++i) {
            TurnChange();
            hp.push_back(Total(hero.HP()));
        }
        return hp;
    }
};

TEST_F(PoisonBuffTest, ANewPoisonWaitsOneTurnChangeThenTicksItsTurns) {
    // The first change only starts the poison, the next two take 2 each, and the fourth finds it
    // gone.
    EXPECT_EQ(Timeline(2, false, 4), (std::vector<int>{20, 18, 16, 16}));
    EXPECT_FALSE(Hero().HasBuff(eBuffType::Poison));
}

TEST_F(PoisonBuffTest, AStartedPoisonTicksAtTheFirstTurnChange) {
    EXPECT_EQ(Timeline(3, true, 4), (std::vector<int>{18, 16, 14, 14}));
    EXPECT_FALSE(Hero().HasBuff(eBuffType::Poison));
}

TEST_F(PoisonBuffTest, TheBuffCountsDownAndIsGoneAtTheLastTick) {
    CardHero& hero = Hero();
    auto buff = std::make_shared<BuffPoison>(2, &hero, 3, false);
    hero.AddBuff(buff);
    EXPECT_EQ(buff->TotalDuration(), 2);
    EXPECT_EQ(buff->DisplayNumber(), 3);
    EXPECT_FALSE(buff->IsStarted());
    TurnChange();
    EXPECT_TRUE(buff->IsStarted());
    // Starting uses up no duration; the count drops from 2 to 1 only at the next change.
    EXPECT_EQ(buff->RemainDuration(), 2);
    TurnChange();
    EXPECT_EQ(buff->RemainDuration(), 1);
    EXPECT_TRUE(hero.HasBuff(eBuffType::Poison));
    TurnChange();
    EXPECT_TRUE(buff->IsExpired());
    EXPECT_FALSE(hero.HasBuff(eBuffType::Poison));
}

TEST_F(PoisonBuffTest, ATickTellsTheTargetsListeners) {
    CardHero& hero = Hero();
    hero.AddBuff(std::make_shared<BuffPoison>(1, &hero, 1, true));
    int heard = 0;
    hero.AddListener([&](ICard&) { ++heard; });
    TurnChange();
    EXPECT_EQ(heard, 1);
}

}  // namespace
