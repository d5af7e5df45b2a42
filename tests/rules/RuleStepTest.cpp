// The steps of the plain rules on boards laid out by hand, on the frozen
// golden content: who strikes first, what a pick-up slides, the refill, the
// strikes back after a move, a boss kill with its offer, revive and poison,
// and commands refused without a trace.

#include "command/StateHash.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "rules/GoldenContent.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "rules/Run.h"
#include "sim/PlaySession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using rules::CardBase;
using rules::Rules;


constexpr CellIndex kHeroStart{2, 2};

struct Placed {
    CellIndex cell;
    eCardType kind;
    int index;
};

class RuleStepTest : public GoldenContent {
protected:
    // A knight's run (14 HP, 2 damage, the dash) on seed 1, with `cards` placed on the first board.
    void SetUp() override {
        m_run = std::make_unique<rules::Run>(Content());
        ASSERT_TRUE(Rules::Start(*m_run, 1, 1));
    }
    void Place(const std::vector<Placed>& cards) {
        std::vector<std::pair<CellIndex, const DataCard*>> board;
        for (const Placed& card : cards) {
            board.emplace_back(card.cell, GVar::Data().Cards.Find(card.kind)->GetJson()[static_cast<std::size_t>(card.index)].get());
        }
        Rules::PlaceCards(*m_run, board);
    }
    // The hero and the card on `cell` trade places, as if the hero had walked there.
    void MoveHeroTo(CellIndex cell) {
        CardBase& hero = *m_run->Hero();
        At(cell).cell = hero.cell;
        hero.cell = cell;
        m_run->CellsMoved();
    }
    CardBase& At(CellIndex cell) {
        CardBase* card = m_run->Find(cell);
        EXPECT_NE(card, nullptr) << cell;
        return *card;
    }
    CardBase& Hero() { return *m_run->Hero(); }
    rules::Refusal Apply(const Command& command) { return Rules::ApplyCommand(*m_run, command, m_events); }
    bool Happened(rules::eRuleEvent type) const {
        for (const rules::RuleEvent& event : m_events.All()) {
            if (event.type == type) {
                return true;
            }
        }
        return false;
    }
    // The board is full at rest: one listed card on every cell.
    void ExpectFullBoard() {
        EXPECT_EQ(m_run->CardCount(), rules::kRows * rules::kCols);
        for (int row = 0; row < rules::kRows; ++row) {
            for (int col = 0; col < rules::kCols; ++col) {
                EXPECT_NE(m_run->Find({row, col}), nullptr) << CellIndex(row, col);
            }
        }
    }

    std::unique_ptr<rules::Run> m_run;
    rules::RuleEvents m_events;
};


// Monsters (priority 4) strike before the hero's plain attack (3); items act
// instead of the hero, and the hero steps onto what it used up.
TEST_F(RuleStepTest, WhoActsFirstInAContactAndWhereTheHeroEndsUp) {
    struct Case {
        const char* name;
        Placed target;
        int heroHp;  // before the tap
        int heroHpAfter;
        CellIndex heroAfter;
        int kills;
    };
    const Case cases[] = {
        // hp 4: struck first for 1, then struck for 2 and left standing.
        {"a monster that survives", {{2, 3}, eCardType::Monster, 1}, 14, 13, kHeroStart, 0},
        // hp 1: it still strikes first, then falls.
        {"a monster that falls", {{2, 3}, eCardType::Monster, 2}, 14, 13, kHeroStart, 1},
        {"a potion on a hurt hero", {{2, 3}, eCardType::Potion, 0}, 9, 13, {2, 3}, 0},
        {"a weapon", {{2, 3}, eCardType::Weapon, 0}, 14, 14, {2, 3}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        Place({test.target});
        Hero().hp.base.value = test.heroHp;
        ASSERT_FALSE(Apply(Command::Tap(test.target.cell)));
        EXPECT_EQ(Hero().hp.Total(), test.heroHpAfter);
        EXPECT_EQ(Hero().cell, test.heroAfter);
        EXPECT_EQ(m_run->counters.kill, test.kills);
        EXPECT_EQ(m_run->counters.turn, 2);
        ExpectFullBoard();
    }
    // The monster that survived keeps what the hero left of it.
    SetUp();
    Place({{{2, 3}, eCardType::Monster, 1}});
    Apply(Command::Tap({2, 3}));
    EXPECT_EQ(At({2, 3}).hp.Total(), 2);
}

// The cards behind the hero close up along the line it came from; leaving an
// edge, the cards beside it close up instead; the cell left empty is dealt anew.
TEST_F(RuleStepTest, APickUpSlidesTheCardsBehindOrBesideTheHero) {
    struct Case {
        const char* name;
        CellIndex hero;
        CellIndex item;
        // Cards expected to move, from -> to.
        std::vector<std::pair<CellIndex, CellIndex>> slides;
    };
    const Case cases[] = {
        {"in the middle, to the right", {2, 2}, {2, 3}, {{{2, 1}, {2, 2}}, {{2, 0}, {2, 1}}}},
        {"in the middle, downwards", {2, 2}, {1, 2}, {{{3, 2}, {2, 2}}}},
        {"off the left edge", {2, 0}, {2, 1}, {{{1, 0}, {2, 0}}, {{0, 0}, {1, 0}}}},
        {"off the bottom edge", {0, 1}, {1, 1}, {{{0, 2}, {0, 1}}, {{0, 3}, {0, 2}}}},
        // A waiting blocker stops the line: nothing behind it moves.
        {"behind a waiting blocker", {2, 2}, {2, 3}, {{{2, 0}, {2, 0}}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        if (test.hero != kHeroStart) {
            MoveHeroTo(test.hero);
        }
        // Gold on the item's cell and on every cell that slides, a blocker where nothing may.
        std::vector<Placed> cards{{test.item, eCardType::Gold, 0}};
        for (const auto& [from, to] : test.slides) {
            cards.push_back({from, from == to ? eCardType::Blocker : eCardType::Gold, 0});
        }
        Place(cards);
        std::vector<std::pair<std::uint32_t, CellIndex>> watched;
        for (const auto& [from, to] : test.slides) {
            watched.emplace_back(At(from).id, to);
        }
        ASSERT_FALSE(Apply(Command::Tap(test.item)));
        EXPECT_EQ(Hero().cell, test.item);
        for (const auto& [id, to] : watched) {
            const CardBase* card = m_run->FindId(id);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->cell, to);
        }
        EXPECT_EQ(m_run->counters.move, 1);
        ExpectFullBoard();
    }
}

// After a move, an older neighbour that strikes on its own does so: always,
// once, or never, by its record; one dealt in this very turn does not yet.
TEST_F(RuleStepTest, MonstersStrikeBackAfterAMoveByTheirAutomaticStrike) {
    struct Case {
        const char* name;
        int monster;
        bool dealtThisTurn;
        int hpAfterFirst;
        int hpAfterSecond;
    };
    const Case cases[] = {
        {"once", 0, false, 13, 13},
        {"never", 1, false, 14, 14},
        {"always", 2, false, 13, 12},
        {"always, dealt in the turn", 2, true, 14, 13},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        // The hero steps right onto a potion (kept: it is at full health),
        // then down onto gold; the monster above the potion follows it down.
        Place({{{2, 3}, eCardType::Potion, 0}, {{3, 3}, eCardType::Monster, test.monster}, {{1, 3}, eCardType::Gold, 0}});
        if (test.dealtThisTurn) {
            At({3, 3}).spawnTurn = m_run->counters.turn + 1;
        }
        ASSERT_FALSE(Apply(Command::Tap({2, 3})));
        EXPECT_EQ(Hero().hp.Total(), test.hpAfterFirst);
        ASSERT_FALSE(Apply(Command::Tap({1, 3})));
        EXPECT_EQ(At({2, 3}).type, eCardType::Monster);
        EXPECT_EQ(Hero().hp.Total(), test.hpAfterSecond);
    }
    // Skipping a turn moves nobody, and nothing strikes back.
    SetUp();
    Place({{{2, 3}, eCardType::Monster, 2}});
    ASSERT_FALSE(Apply(Command::Skill(1)));
    EXPECT_EQ(Hero().hp.Total(), 13);
}

// A boss's death raises the level at the turn's end, opens the offer of the
// cleared level (which covers the board) and starts the level's tallies afresh.
TEST_F(RuleStepTest, KillingTheBossRaisesTheLevelAndOpensTheOffer) {
    Place({{{2, 3}, eCardType::Boss, 0}});
    At({2, 3}).hp.base.value = 1;
    ASSERT_FALSE(Apply(Command::Tap({2, 3})));
    EXPECT_TRUE(Happened(rules::eRuleEvent::LevelUp));
    EXPECT_EQ(m_run->counters.level, 2);
    EXPECT_EQ(m_run->counters.stageTurn, 0);
    EXPECT_EQ(m_run->factory.bossDeadTurn, 2) << "the boss's card left the board in the refill";
    ASSERT_TRUE(m_run->offer.open);
    EXPECT_NE(m_run->offer.goods[rules::Offer::kRandomSlot], nullptr);
    EXPECT_EQ(Rules::Check(*m_run, Command::Tap({2, 1})).key, "refuse_offer_open");
    EXPECT_EQ(Rules::Check(*m_run, Command::Item(0)).key, "refuse_offer_open");

    // Without gold a priced slot is refused and the offer stays; the surprise slot is free.
    ASSERT_EQ(Hero().gold.Total(), 0);
    ASSERT_FALSE(Apply(Command::Offer(0)));
    EXPECT_TRUE(m_run->offer.open);
    ASSERT_FALSE(Apply(Command::Offer(3)));
    EXPECT_FALSE(m_run->offer.open);
    EXPECT_TRUE(Happened(rules::eRuleEvent::OfferClosed));
    EXPECT_EQ(Rules::Check(*m_run, Command::OfferClose()).key, "refuse_no_offer");
}

// A dead hero is revived once: full HP, no shield, no poison, skills cooled down.
TEST_F(RuleStepTest, ReviveRestoresTheHeroOnceAndOnlyWhileDead) {
    EXPECT_EQ(Rules::Check(*m_run, Command::Revive()).key, "refuse_revive_alive");
    Place({{{2, 3}, eCardType::Monster, 1}, {{2, 1}, eCardType::Poison, 0}});
    Hero().hp.base.value = 1;
    ASSERT_FALSE(Apply(Command::Tap({2, 3})));
    EXPECT_FALSE(m_run->HeroAlive());
    EXPECT_TRUE(Happened(rules::eRuleEvent::Died));
    for (const rules::SkillSlot& slot : m_run->slots) {
        EXPECT_FALSE(slot.enabled) << "a dead hero's skill slots are off";
    }
    EXPECT_EQ(Rules::Check(*m_run, Command::Skill(1)).key, "");
    ASSERT_FALSE(Apply(Command::Revive()));
    EXPECT_TRUE(m_run->HeroAlive());
    EXPECT_EQ(Hero().hp.Total(), Hero().hp.TotalMax());
    EXPECT_TRUE(m_run->slots[0].enabled);
    Hero().hp.base.value = 1;
    ASSERT_FALSE(Apply(Command::Tap({2, 3})));
    ASSERT_FALSE(m_run->HeroAlive());
    EXPECT_EQ(Rules::Check(*m_run, Command::Revive()).key, "refuse_revived");
}

// Poison starts at the turn change after it is taken, then ticks once a turn
// until its turns are used up; a weaker poison never replaces a stronger one.
TEST_F(RuleStepTest, PoisonStartsAfterATurnThenTicksUntilSpent) {
    Place({{{2, 3}, eCardType::Poison, 0}});  // 3 turns of 1
    ASSERT_FALSE(Apply(Command::Tap({2, 3})));
    ASSERT_TRUE(Hero().poison.on);
    EXPECT_EQ(Hero().poison.remain, 3);
    // The turn change of the very step that took it starts it; each skipped
    // turn then costs 1 HP besides the poison's tick.
    std::vector<int> hp;
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(Apply(Command::Skill(1)));
        hp.push_back(Hero().hp.Total());
    }
    EXPECT_EQ(hp, (std::vector<int>{12, 10, 8, 7, 6}));
    EXPECT_FALSE(Hero().poison.on);

    SetUp();
    Place({{{2, 3}, eCardType::Poison, 1}, {{2, 1}, eCardType::Poison, 0}});  // 3 of 2, then 3 of 1
    ASSERT_FALSE(Apply(Command::Tap({2, 3})));
    ASSERT_FALSE(Apply(Command::Tap({2, 2})));
    EXPECT_EQ(Hero().poison.tick, 2) << "the weaker poison left the stronger one in place";
}

// A refused command leaves the run exactly as it was.
TEST_F(RuleStepTest, ARefusedCommandChangesNothing) {
    struct Case {
        Command command;
        std::string_view key;
    };
    const Case cases[] = {
        {Command::Tap({-1, 0}), "refuse_cell_off_board"},
        {Command::Tap({0, 4}), "refuse_cell_off_board"},
        {Command::Skill(0), "refuse_no_skill_slot"},
        {Command::Skill(3), "refuse_no_skill_slot"},
        {Command::Item(3), "refuse_no_item_slot"},
        {Command::Offer(0), "refuse_no_offer"},
        {Command::OfferClose(), "refuse_no_offer"},
        {Command::Revive(), "refuse_revive_alive"},
    };
    const StateHash::Value before = StateHash::Of(*m_run);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command.ToJson().dump());
        const rules::Refusal refusal = Apply(test.command);
        EXPECT_EQ(refusal.key, test.key);
        EXPECT_FALSE(refusal.message.empty());
        EXPECT_EQ(StateHash::Of(*m_run), before);
    }
}

}  // namespace
