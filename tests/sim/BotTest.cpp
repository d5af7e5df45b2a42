#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/PlaySession.h"
#include "sim/SimFixture.h"

#include "cards/CardHero.h"
#include "core/GVar.h"
#include "data/DataItemBuyGroup.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "stage/ItemBuyDialog.h"
#include "stage/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Seeds count up from firstSeed, so 40 with 2 runs plays seeds 40 and 41. A run that fails is
// reported and left out, so the list can be shorter than runs.
std::vector<RunResult> PlayRuns(const char* bot, int hero, std::uint64_t firstSeed, int runs) {
    std::vector<RunResult> results;
    const auto player = Bots::Create(bot);
    SessionOptions options;
    options.capture = false;
    for (int i = 0; i < runs; ++i) {
        std::string error;
        auto session = PlaySession::Open(options, error);
        const auto result = BotRun::Play(*session, *player, firstSeed + static_cast<std::uint64_t>(i), hero, error);
        EXPECT_TRUE(result) << error;
        if (result) {
            results.push_back(*result);
        }
    }
    return results;
}

// An empty list gives 0 instead of a division by zero.
double MeanScore(const std::vector<RunResult>& results) {
    double total = 0.0;
    for (const RunResult& result : results) {
        total += result.score;
    }
    return results.empty() ? 0.0 : total / static_cast<double>(results.size());
}

}  // namespace

TEST(BotTest, EveryHeroPlaysToItsDeathWithOneRevive) {
    for (const char* bot : {"greedy", "random"}) {
        for (int hero = 1; hero <= 5; ++hero) {
            SCOPED_TRACE(std::string(bot) + " hero " + std::to_string(hero));
            for (const RunResult& result : PlayRuns(bot, hero, 40, 2)) {
                EXPECT_TRUE(result.revived);
                EXPECT_NE(result.cause, "stuck");
                EXPECT_NE(result.cause, "command limit");
                EXPECT_FALSE(result.cause.empty());
                EXPECT_GT(result.turn, 1);
            }
        }
    }
}

// Both bots get seeds 500 to 509 and hero 1, so they meet the same starts. The bound is strict: a
// random mean of 100 needs a greedy mean above 200, and two means of 0 fail.
TEST(BotTest, TheGreedyBotOutscoresTheRandomOneOnTheSameSeeds) {
    const auto greedy = PlayRuns("greedy", 1, 500, 10);
    const auto random = PlayRuns("random", 1, 500, 10);
    EXPECT_GT(MeanScore(greedy), 2.0 * MeanScore(random));
}

// A batch's sessions share one resource store; what was looked up for an
// earlier run must change nothing in a later one, down to the log lines and cues.
TEST(BotTest, SessionsSharingAResourceStorePlayAsSessionsWithTheirOwn) {
    SessionOptions own;
    SessionOptions sharing;
    sharing.resources = std::make_shared<ResourceStore>(sharing.content);
    for (const char* bot : {"greedy", "random"}) {
        const auto player = Bots::Create(bot);
        for (std::uint64_t seed = 21; seed <= 23; ++seed) {
            SCOPED_TRACE(std::string(bot) + " seed " + std::to_string(seed));
            std::vector<std::string> plays;
            // The order matters below: plays[0] comes from the session with its own store,
            // plays[1] from the sharing one.
            for (const SessionOptions* options : {&own, &sharing}) {
                std::string error;
                auto session = PlaySession::Open(*options, error);
                ASSERT_TRUE(session) << error;
                CommandLog log;
                const auto result = BotRun::Play(*session, *player, seed, 2, error, &log);
                ASSERT_TRUE(result) << error;
                // Everything a run leaves behind goes into one string, so a single comparison
                // covers it all.
                std::string play = result->ToJson().dump() + log.ToJson();
                for (const std::string& line : session->TakeLogLines()) {
                    play += "\n" + line;
                }
                for (const std::string& cue : session->TakeCues()) {
                    play += "\n" + cue;
                }
                plays.push_back(std::move(play));
            }
            EXPECT_EQ(plays[0], plays[1]);
        }
    }
    // Each session is destroyed at the end of its loop pass, which leaves the pointer in sharing
    // as the one owner.
    EXPECT_EQ(sharing.resources.use_count(), 1) << "no session keeps the store once closed";
}

// Every card the factory creates writes "Create card <kind>": the counts per
// level hold all of them but the sixteen of the first board, and each level
// the run cleared dealt its one boss under that level.
TEST(BotTest, TheCardsCountedPerLevelAreAllTheCardsCreatedAfterTheFirstBoard) {
    for (const auto& [bot, seed, hero] : {std::tuple{"greedy", 31u, 1}, std::tuple{"greedy", 32u, 3},
                                          std::tuple{"random", 33u, 2}}) {
        SCOPED_TRACE(std::string(bot) + " seed " + std::to_string(seed));
        SessionOptions options;
        options.content = RulesContent();
        std::string error;
        auto session = PlaySession::Open(options, error);
        ASSERT_TRUE(session) << error;
        const auto player = Bots::Create(bot);
        const auto result = BotRun::Play(*session, *player, seed, hero, error);
        ASSERT_TRUE(result) << error;

        KindWaiting logged;
        constexpr std::string_view kCreated = "Create card ";
        for (const std::string& line : session->TakeLogLines()) {
            if (line.starts_with(kCreated)) {
                const auto kind = ParseCardType(line.substr(kCreated.size()));
                ASSERT_TRUE(kind) << line;
                ++logged[*kind];
            }
        }
        KindWaiting counted;
        for (const auto& [level, counts] : result->cards) {
            for (const auto& [kind, count] : counts) {
                counted[kind] += count;
            }
        }
        int firstBoard = 0;
        for (const auto& [kind, count] : logged) {
            EXPECT_GE(count, counted.at(kind)) << ToString(kind);
            firstBoard += count - counted.at(kind);
        }
        EXPECT_EQ(firstBoard, 16);
        EXPECT_EQ(counted.at(eCardType::Hero), 0);

        ASSERT_EQ(result->cards.size(), static_cast<std::size_t>(result->level));
        EXPECT_EQ(result->cards.begin()->first, 1);
        for (const auto& [level, counts] : result->cards) {
            if (level < result->level) {
                EXPECT_EQ(counts.at(eCardType::Boss), 1) << "level " << level;
            }
        }
    }
}

// The first offer is read as it opens: the gold the hero holds then, and the
// level 1 offer's priced goods. A run that never cleared a level has none.
TEST(BotTest, TheFirstOfferIsReadAgainstTheGoldHeldWhenItOpens) {
    SessionOptions options;
    options.content = RulesContent();
    options.capture = false;
    for (const char* bot : {"greedy", "random"}) {
        const auto player = Bots::Create(bot);
        for (std::uint64_t seed = 60; seed < 66; ++seed) {
            SCOPED_TRACE(std::string(bot) + " seed " + std::to_string(seed));
            std::string error;
            auto session = PlaySession::Open(options, error);
            ASSERT_TRUE(session) << error;
            CommandLog log;
            const auto result = BotRun::Play(*session, *player, seed, 1, error, &log);
            ASSERT_TRUE(result) << error;
            ASSERT_EQ(result->firstOffer.has_value(), result->level > 1);
            if (!result->firstOffer) {
                continue;
            }
            const FirstOffer& offer = *result->firstOffer;
            EXPECT_EQ(offer.affordable, offer.gold >= offer.cheapest);

            // The same run played again up to the offer shows the same gold and prices.
            ASSERT_TRUE(session->Start(seed, 1, error)) << error;
            PlayCommands commands(*session);
            const ItemBuyDialog& dialog = *session->GetStage().GetItemBuyDialog();
            for (const Command& command : log.commands) {
                if (dialog.IsVisible()) {
                    break;
                }
                ASSERT_TRUE(commands.Play(command).applied);
            }
            ASSERT_TRUE(dialog.IsVisible());
            EXPECT_EQ(offer.gold, static_cast<int>(*session->Hero()->Gold()));
            const auto& goods = *GVar::Data().ItemBuys->Find(1);
            EXPECT_EQ(offer.cheapest, std::min({goods.Goods1->price, goods.Goods2->price, goods.Goods3->price}));
        }
    }
}

// A hero falling to strikes back is named the prey of a boss only when a boss
// that strikes on its own stood next to it, free to strike.
TEST(BotTest, ACounterAttackIsTheBossesOnlyWithAStrikingBossNextToTheHero) {
    // The rules content's first boss never strikes on its own; its second strikes once.
    for (const auto& [kind, index, expected] : {std::tuple{eCardType::Boss, 1, "Boss"},
                                                std::tuple{eCardType::Boss, 0, "Monster"},
                                                std::tuple{eCardType::Monster, 2, "Monster"}}) {
        SCOPED_TRACE(ToString(kind) + " " + std::to_string(index));
        SimFixture fixture(1, 1, {}, RulesContent());
        const rules::RuleContent content(GVar::Data());
        rules::Run run(content);
        ASSERT_TRUE(rules::Rules::Start(run, 1, 1));
        const DataCard* record = GVar::Data().Cards.Find(kind)->GetJson()[static_cast<std::size_t>(index)].get();
        rules::Rules::PlaceCards(run, {{CellIndex(2, 3), record}});
        // Dealt in this very turn, the card cannot have struck yet.
        EXPECT_EQ(BotRun::CounterAttacker(run), "Monster");
        rules::RuleEvents events;
        ASSERT_FALSE(rules::Rules::ApplyCommand(run, Command::Skill(1), events));
        EXPECT_EQ(BotRun::CounterAttacker(run), expected);
    }
}
