/*
 * Writes a run's result to JSON, reads it back and checks that nothing is lost, then damages good
 * JSON one place at a time and checks that reading refuses it. Both tests start from the same
 * sample, so a refusal can only come from the damage done to it.
 */
#include "sim/RunResult.h"

#include <gtest/gtest.h>

namespace {

RunResult Sample() {
    RunResult result;
    result.seed = 12;
    result.level = 3;
    result.turn = 140;
    result.score = 900;
    result.kill = 20;
    result.totalGold = 31;
    result.commands = 160;
    result.revived = true;
    result.cause = "counter-attack Boss";
    result.firstOffer = FirstOffer{7, 6, true};
    // Levels 1 and 3 have counts and level 2 has none, so the level numbers have to survive as
    // keys and not as positions.
    result.cards[1] = KindWaiting{{eCardType::Monster, 30}, {eCardType::Boss, 1}, {eCardType::Gold, 9}};
    result.cards[3] = KindWaiting{{eCardType::Potion, 2}};
    return result;
}

}  // namespace

// The jobs of a batch hand their results over as JSON lines: what is read back is what was written.
TEST(RunResultTest, JsonKeepsTheCardCountsAndTheFirstOffer) {
    const RunResult sample = Sample();
    const auto back = RunResult::FromJson(sample.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cause, "counter-attack Boss");
    EXPECT_EQ(back->firstOffer, sample.firstOffer);
    ASSERT_EQ(back->cards.size(), 2u);
    for (const auto& [level, counts] : sample.cards) {
        for (const auto& [kind, count] : counts) {
            // The size check above and at() here together show that no level was added or lost;
            // at() throws if a level or kind is missing.
            EXPECT_EQ(back->cards.at(level).at(kind), count) << level << " " << ToString(kind);
        }
    }
    // Kinds without cards are left out of the JSON.
    EXPECT_EQ(sample.ToJson()["cards"]["3"], (nlohmann::json{{"Potion", 2}}));

    RunResult fresh = sample;
    fresh.firstOffer.reset();
    fresh.cards.clear();
    const auto freshBack = RunResult::FromJson(fresh.ToJson());
    ASSERT_TRUE(freshBack);
    // A run without an offer is valid and reads back as having none, and empty card counts are
    // valid too. Dropping the cards field altogether is refused in the next test.
    EXPECT_FALSE(freshBack->firstOffer);
    EXPECT_TRUE(freshBack->cards.empty());
}

TEST(RunResultTest, JsonWithAnUnknownKindOrLevelOrAMissingFieldIsRefused) {
    const nlohmann::json good = Sample().ToJson();
    for (const auto& [pointer, value] : {std::pair{"/cards/1", nlohmann::json{{"Dragon", 1}}},
                                         std::pair{"/cards/1", nlohmann::json{{"None", 1}}},
                                         std::pair{"/cards/1", nlohmann::json{{"Monster", "many"}}},
                                         std::pair{"/cards", nlohmann::json{{"first", nlohmann::json::object()}}},
                                         std::pair{"/first_offer", nlohmann::json{{"gold", 3}}}}) {
        nlohmann::json bad = good;
        // The value replaces all that stood at the pointer, in a fresh copy each time, so the
        // faults never add up. The last case leaves an offer with gold but without its other
        // fields.
        bad[nlohmann::json::json_pointer(pointer)] = value;
        EXPECT_FALSE(RunResult::FromJson(bad)) << bad.dump();
    }
    nlohmann::json missing = good;
    missing.erase("cards");
    EXPECT_FALSE(RunResult::FromJson(missing));
}
