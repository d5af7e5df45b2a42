/*
 * Plays commands on a session whose seed, hero and board are fixed, then reads the outcome and the
 * stage to see which commands are refused, with what text, and what they change. Commands reach
 * the same player by two routes: sim.commands->Play hands back the outcome untouched, so refusals
 * are checked through it, while sim.Play also fails the test if the command was not applied. In an
 * outcome, applied and accepted are separate answers: a retry, or choosing a targeted skill, is
 * applied and yet not accepted.
 */
#include "sim/SimFixture.h"

#include "cards/CardHero.h"
#include "core/GVar.h"
#include "core/PlayerAsset.h"
#include "skills/SelectMode.h"
#include "stage/Stage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct Refusal {
    Command command;
    const char* message;
};

}  // namespace

TEST(PlayCommandsTest, CommandsThatDoNotApplyAreRefusedByNameAndNotLogged) {
    SimFixture sim;
    // The slots and cells lie just outside their ranges: columns and rows run 0 to 3, so 4 is the
    // first past the edge, and skill slots count from 1 while inventory slots count from 0.
    const std::vector<Refusal> refusals = {
        {Command::Tap({4, 0}), "cell [4, 0] is off the 4 by 4 board"},
        {Command::Tap({1, -1}), "cell [1, -1] is off the 4 by 4 board"},
        {Command::Skill(0), "no skill slot 0 (the hero's slots are 1 to 2)"},
        {Command::Skill(3), "no skill slot 3 (the hero's slots are 1 to 2)"},
        {Command::Item(3), "no inventory slot 3 (the slots are 0 to 2)"},
        {Command::Offer(0), "no item offer is open"},
        {Command::OfferClose(), "no item offer is open"},
        {Command::Revive(), "revive applies only while the hero is dead"},
    };
    for (const Refusal& refusal : refusals) {
        const CommandOutcome outcome = sim.commands->Play(refusal.command);
        EXPECT_FALSE(outcome.applied) << refusal.command.ToJson().dump();
        EXPECT_EQ(outcome.error, refusal.message);
    }
    EXPECT_TRUE(sim.Session().Commands().empty());
    EXPECT_EQ(sim.Session().GetStage().Props().Touch, 0);
}

TEST(PlayCommandsTest, TheOfferCoversTheBoardTheSkillsAndTheInventory) {
    // Three blows kill the level's boss; the offer then waits for an answer.
    SimFixture sim(22, 1, {{{2, 3}, eCardType::Boss, 0}}, RulesContent());
    for (int i = 0; i < 3; ++i) {
        // The third blow both ends level 1 and opens the offer, which is why the level already
        // reads 2 below.
        sim.Play(Command::Tap({2, 3}));
    }
    ASSERT_EQ(sim.Session().GetStage().Level(), 2);
    for (const Command& command : {Command::Tap({2, 1}), Command::Skill(1), Command::Item(0)}) {
        EXPECT_EQ(sim.commands->Play(command).error, "the item offer is open: take a slot or close it");
    }
    EXPECT_EQ(sim.commands->Play(Command::Offer(4)).error, "no offer slot 4 (the slots are 0 to 3)");
    EXPECT_TRUE(sim.Play(Command::OfferClose()).error.empty());
    // The same tap was refused while the offer was open, so its acceptance shows that closing the
    // offer lifted the block.
    EXPECT_TRUE(sim.Play(Command::Tap({2, 1})).accepted);
}

TEST(PlayCommandsTest, ARunHasOneReviveUntilARetry) {
    // The demon strikes for 5 and its armour outlasts the hero's blows.
    SimFixture sim(23, 1, {{{2, 3}, eCardType::Monster, 12}}, RulesContent());
    const auto dieFighting = [&sim] {
        while (sim.Session().Hero()->IsAlive()) {
            // A refused tap leaves the lambda here; without that the hero would never die and the
            // loop would not end.
            ASSERT_TRUE(sim.Play(Command::Tap({2, 3})).accepted);
        }
    };
    dieFighting();
    EXPECT_TRUE(sim.Play(Command::Revive()).error.empty());
    dieFighting();
    EXPECT_EQ(sim.commands->Play(Command::Revive()).error, "the hero has been revived once in this run already");
    sim.Play(Command::Retry());
    EXPECT_FALSE(sim.Session().GetStage().IsRevived());
    EXPECT_TRUE(sim.Session().Hero()->IsAlive());
}

TEST(PlayCommandsTest, RetryBanksTheGoldTheHeroHoldsAndStartsAgain) {
    SimFixture sim(14, 1, {{{2, 3}, eCardType::Gold, 1}}, RulesContent());
    // The player's gold is global and may not start at zero, so the test compares against the
    // amount before the run.
    const std::int64_t banked = GVar::PlayerAsset().GetGold();
    sim.Play(Command::Tap({2, 3}));
    const int gold = sim.Session().GetStage().Props().Gold;
    ASSERT_GT(gold, 0);
    const CommandOutcome retry = sim.Play(Command::Retry());
    EXPECT_FALSE(retry.accepted);
    EXPECT_EQ(GVar::PlayerAsset().GetGold(), banked + gold);
    EXPECT_EQ(sim.Session().GetStage().Props().Gold, 0);
    EXPECT_EQ(sim.Session().GetStage().Turn(), 1);
    // The retry is logged beside the tap although it was not accepted.
    EXPECT_EQ(sim.Session().Commands().size(), 2u);
}

TEST(PlayCommandsTest, ATargetedSkillWaitsForItsTapAndASecondSlotTapCancels) {
    SimFixture sim(18, 1, {{{2, 1}, eCardType::Monster, 1}}, RulesContent());
    const SelectMode* selectMode = sim.Session().GetStage().GetSelectMode();
    const CommandOutcome choose = sim.Play(Command::Skill(2));
    EXPECT_FALSE(choose.accepted);
    EXPECT_TRUE(selectMode->IsSkillSelectMode());
    // The other slot is off meanwhile.
    EXPECT_FALSE(sim.Session().GetStage().SkillSlots().IsEnabled(1));
    sim.Play(Command::Skill(2));
    EXPECT_TRUE(selectMode->IsNormalMode());
    EXPECT_TRUE(sim.Session().GetStage().SkillSlots().IsEnabled(1));
    // Neither choosing the skill nor cancelling it used up a turn.
    EXPECT_EQ(sim.Session().GetStage().Turn(), 1);
}
