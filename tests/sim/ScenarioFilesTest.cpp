// The shipped scenario files replay the rules' cases: each check reads one
// number of one step's report.

#include "engine/ResourceStore.h"
#include "sim/Scenario.h"
#include "sim/ScenarioRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// One expectation about one report. Step 0 is the board before any step, so the first step of a
// scenario file is step 1 here.
struct Check {
    std::size_t step;
    // A JSON pointer into the step's report; "/cell/R/C/..." names a board cell,
    // and a trailing "[]" asks whether the list holds `expected`.
    std::string pointer;
    // Braces build a JSON array, so {13, 14} is compared with [13, 14] (current and maximum HP)
    // and {"Attack"} with a list of exactly one cue. A nullptr stands for JSON null.
    json expected;
};

// Plays the file once and keeps a copy of each report in the order the runner hands them over. A
// file that does not load gives an empty list, and a run that stops early gives the reports made
// up to then; both are reported as failures here.
std::vector<json> Play(const std::string& file) {
    std::string error;
    const auto scenario =
        Scenario::Load(std::filesystem::path(TAPCRAWL_SIM_SCENARIOS) / file, ResourceStore::DefaultRoot(), error);
    EXPECT_TRUE(scenario) << error;
    std::vector<json> reports;
    if (scenario) {
        EXPECT_TRUE(ScenarioRunner::Run(*scenario, [&reports](const json& report) { reports.push_back(report); }, error))
            << error;
    }
    return reports;
}

// The value a check points at; cells are listed by row from row 0 on a 4 by 4 board.
json At(const json& report, std::string pointer) {
    // "/cell/2/3/hp" is split at the slashes after the 2 and the 3, and 2 * 4 + 3 = 11 turns it
    // into "/cells/11/hp". A field must follow the column, because the text from the second slash
    // on is carried over. Other pointers pass through unchanged.
    constexpr std::string_view cellPrefix = "/cell/";
    if (pointer.starts_with(cellPrefix)) {
        const std::size_t rowEnd = pointer.find('/', cellPrefix.size());
        const std::size_t colEnd = pointer.find('/', rowEnd + 1);
        const int row = std::stoi(pointer.substr(cellPrefix.size(), rowEnd - cellPrefix.size()));
        const int col = std::stoi(pointer.substr(rowEnd + 1, colEnd - rowEnd - 1));
        pointer = "/cells/" + std::to_string(row * 4 + col) + pointer.substr(colEnd);
    }
    // at() throws when the path does not exist, so a mistyped pointer fails the test. A check for
    // nullptr therefore needs the key to be present with the value null.
    return report.at(json::json_pointer(pointer));
}

// The checks read saved reports, so they may name steps in any order and skip some. A failed
// ASSERT leaves this function and drops the remaining checks of the file, while a failed EXPECT
// lets them go on.
void Expect(const std::string& file, const std::vector<Check>& checks) {
    const std::vector<json> reports = Play(file);
    for (const Check& check : checks) {
        SCOPED_TRACE(file + " step " + std::to_string(check.step) + " " + check.pointer);
        ASSERT_LT(check.step, reports.size());
        const json& report = reports[check.step];
        // The position in the list and the number inside the report must agree, which catches a
        // report that is missing or sent twice.
        ASSERT_EQ(report["step"], check.step);
        // The two characters of "[]" are cut off before the look-up. The check then passes if any
        // element equals the expected value, which suits lists such as the log that hold other
        // lines too.
        if (check.pointer.ends_with("[]")) {
            const json list = At(report, check.pointer.substr(0, check.pointer.size() - 2));
            EXPECT_NE(std::find(list.begin(), list.end(), check.expected), list.end()) << list.dump();
        } else {
            EXPECT_EQ(At(report, check.pointer), check.expected);
        }
    }
}

}  // namespace

// Step 1 takes the monster from 4 HP to 2 and costs the hero one of 14. In step 3 the armour
// absorbs the whole blow: Armor goes 2->0 while HP stays at 3, so damage must come off the armour
// before any reaches HP. The kill in step 2 leaves a Potion in the monster's cell.
TEST(ScenarioFilesTest, FightStrikesArmourFirstAndTheMonsterHitsFirst) {
    Expect("fight.json", {
                             {1, "/hero/hp", {13, 14}},
                             {1, "/cell/2/3/hp", 2},
                             {1, "/log[]", "HP 4->2, Armor 0->0"},
                             {1, "/cues", {"Attack"}},
                             // No slide, so the bat beside the hero does not strike back.
                             {1, "/move", 0},
                             {2, "/kill", 1},
                             {2, "/score", 7},
                             {2, "/cell/2/3/kind", "Potion"},
                             {3, "/hero/hp", {10, 14}},
                             {3, "/cell/1/2/armor", 0},
                             {3, "/cell/1/2/hp", 3},
                             {3, "/log[]", "HP 3->3, Armor 2->0"},
                         });
}

// The hero walks onto the weapon's cell as it picks the weapon up. In step 3 the cue Inventory
// tells storing from drinking, which would sound Eat, and the potion takes the first of the three
// slots.
TEST(ScenarioFilesTest, PickUpsEquipTheHeroAndAFullHeroStoresThePotion) {
    Expect("pickup.json", {
                              {1, "/hero/damage", {3, 3}},
                              {1, "/hero/cell", {2, 3}},
                              {1, "/log[]", "Damage Up 1"},
                              {1, "/cues", {"Equip"}},
                              {2, "/hero/armor", {2, 2}},
                              {2, "/log[]", "Armor Up 2"},
                              {3, "/hero/inventory", {"Potion", nullptr, nullptr}},
                              {3, "/cues", {"Inventory"}},
                          });
}

// Five steps end on turn 4 because a run starts on turn 1 and the misses in steps 2 and 3 add
// nothing: steps 1, 4 and 5 make up the other three. The potion is used up only once the hero is
// at 13 of 14 HP.
TEST(ScenarioFilesTest, InventorySlotsUseAnItemOrMiss) {
    Expect("inventory.json", {
                                 // Full HP: the potion does nothing, so the slot misses and no turn passes.
                                 {2, "/accepted", false},
                                 {2, "/cues", {"Miss"}},
                                 {3, "/accepted", false},
                                 {4, "/hero/hp", {13, 14}},
                                 {5, "/accepted", true},
                                 {5, "/turn", 4},
                                 {5, "/hero/hp", {14, 14}},
                                 {5, "/hero/inventory", {nullptr, nullptr, nullptr}},
                                 {5, "/cues", {"Eat"}},
                             });
}

// The first number is the turns left and the second the strength. HP is still full in step 1, so
// catching the poison does not hurt in that same turn, and the count then falls from 3 to 2. The
// cure in step 4 takes effect before another tick, since HP stays at 10.
TEST(ScenarioFilesTest, PoisonStartsTicksIsReplacedByAStrongerOneAndIsCured) {
    Expect("poison.json", {
                              {1, "/hero/poison", {3, 1, true}},
                              {1, "/hero/hp", {14, 14}},
                              {1, "/cues", {"Poison"}},
                              {2, "/hero/poison", {2, 1, true}},
                              {2, "/hero/hp", {12, 14}},
                              // The vial (3 x 2) outweighs what is left (2 x 1): 4 turns, one spent at once.
                              {3, "/hero/poison", {3, 2, true}},
                              {3, "/hero/hp", {10, 14}},
                              {4, "/hero/poison", nullptr},
                              {4, "/hero/hp", {10, 14}},
                              {4, "/cues", {"Heal"}},
                          });
}

// The score grows by one more than the gold each time: 3 gold make 4 points, then 4 more gold make
// 5, for 9 in all. Nothing is spent here, so purse and total stay equal.
TEST(ScenarioFilesTest, GoldFillsThePurseAndScores) {
    Expect("gold.json", {
                            {1, "/gold", 3},
                            {1, "/total_gold", 3},
                            {1, "/hero/gold", 3},
                            {1, "/score", 4},
                            {1, "/cues", {"Coin"}},
                            {2, "/gold", 7},
                            {2, "/total_gold", 7},
                            {2, "/score", 9},
                        });
}

// The refused chest still counts as a touch but leaves the turn at 1. An opened box changes in
// place, so the hero stays on {2, 2} while the Potion appears beside it. The box at {1, 2} is
// checked on both sides of its change, in steps 6 and 7, and the hero can stand on that cell in
// step 8.
TEST(ScenarioFilesTest, RandomBoxesOpenRefuseAndBreak) {
    Expect("randombox.json", {
                                 // The chest costs 15 gold the hero does not have.
                                 {1, "/accepted", false},
                                 {1, "/turn", 1},
                                 {1, "/touch", 1},
                                 {1, "/cues", {"Miss"}},
                                 {2, "/cell/2/3/kind", "Potion"},
                                 {2, "/hero/cell", {2, 2}},
                                 {2, "/cues", {"Door"}},
                                 {6, "/cell/1/2/state", "Normal"},
                                 {7, "/cell/1/2/state", "Loot"},
                                 {8, "/hero/cell", {1, 2}},
                                 {8, "/cues", {"Miss"}},
                             });
}

// Steps 3 and 4 pin the moment of the change: with a life of 1 the blocker is still Normal, and
// one step later it is Loot. A countdown that ended a step early or late would fail one of the
// two. The hero can enter the cell from then on.
TEST(ScenarioFilesTest, BlockersRefuseUntilTheirTimeRunsOut) {
    Expect("blocker.json", {
                               {1, "/accepted", false},
                               {1, "/cues", {"Miss"}},
                               {3, "/cell/2/3/state", "Normal"},
                               {3, "/cell/2/3/life", 1},
                               {4, "/cell/2/3/state", "Loot"},
                               {5, "/hero/cell", {2, 3}},
                               // After the step the rat beside the new cell strikes on its own.
                               {5, "/cues", {"Move", "Attack"}},
                               {5, "/hero/hp", {10, 14}},
                           });
}

// In step 1 the hero goes left to {2, 1} and the Heart behind it slides into {2, 2}, which counts
// as one move. Step 2 leads the hero back onto that same cell, so it depends on the slide before
// it.
TEST(ScenarioFilesTest, TheCardsBehindTheHeroFollowUpToAnUntouchableOne) {
    Expect("movement.json", {
                                {1, "/hero/cell", {2, 1}},
                                {1, "/cell/2/2/kind", "Heart"},
                                {1, "/move", 1},
                                {2, "/hero/cell", {2, 2}},
                                {2, "/hero/hp", {16, 16}},
                                // The boulder behind stays; the hero's old cell gets a new card.
                                {2, "/cell/2/0/kind", "Blocker"},
                                {2, "/cell/2/1/visible", true},
                            });
}

// Choosing the skill in step 1 enables only cells it can aim at: left of the hero is on, right of
// it is off. The dash then goes from {2, 2} to {2, 0}, and the Monster and the Potion fill the two
// cells behind it, which makes two moves. Skills in a report count from 0, so skills/1 is the slot
// that a command calls 2.
TEST(ScenarioFilesTest, DashStrikesTheLineOpensTheBoxAndLeapsToTheEdge) {
    Expect("dash.json", {
                            {1, "/hero/select_mode", true},
                            {1, "/cell/2/1/enabled", true},
                            {1, "/cell/2/3/enabled", false},
                            {1, "/hero/skills/0/enabled", false},
                            {2, "/hero/cell", {2, 0}},
                            {2, "/cell/2/2/kind", "Monster"},
                            {2, "/cell/2/2/hp", 3},
                            {2, "/cell/2/1/kind", "Potion"},
                            {2, "/move", 2},
                            {2, "/hero/skills/1/cool", 5},
                            {2, "/cues", {"Dash"}},
                            {3, "/accepted", false},
                            {3, "/cues", {"Miss"}},
                        });
}

// A refused target leaves the choice open in step 2; step 3 ends it and enables the other slot
// again. The swap in step 5 puts the hero on {0, 0} and the Weapon on {2, 2}. The 4 moves are the
// distance covered, two rows plus two columns.
TEST(ScenarioFilesTest, ChangeSwapsAcrossTheBoardButNotWithAWaitingBlocker) {
    Expect("change.json", {
                              {2, "/accepted", false},
                              {2, "/hero/select_mode", true},
                              {2, "/cues", {"Miss"}},
                              {3, "/hero/select_mode", false},
                              {3, "/hero/skills/0/enabled", true},
                              {5, "/hero/cell", {0, 0}},
                              {5, "/cell/2/2/kind", "Weapon"},
                              {5, "/move", 4},
                              {5, "/cues", {"Throw"}},
                              {5, "/hero/skills/1/cool", 7},
                          });
}

// Step 3 strips the target's armour while the hero keeps 12 of 12 HP, so a thrown hit brings no
// blow in return. The loss of 2 HP shows up only in step 4.
TEST(ScenarioFilesTest, ThrowStrikesWithoutAnAnswerAndSkipsItems) {
    Expect("throw.json", {
                             {2, "/accepted", false},
                             {3, "/cell/2/3/armor", 0},
                             {3, "/cell/2/3/hp", 4},
                             {3, "/hero/hp", {12, 12}},
                             {3, "/cues", {"Throw"}},
                             {4, "/hero/hp", {10, 12}},
                         });
}

// This skill needs no target: Click and Eat sound in the same step, and the cooldown starts there.
// The first try is refused and sounds Miss, while the later one fills 16 of 18 HP up to 18.
TEST(ScenarioFilesTest, EatHealsUpToTheMaximumOnlyWhenHurt) {
    Expect("eat.json", {
                           {1, "/accepted", false},
                           {1, "/cues", {"Miss"}},
                           {2, "/hero/hp", {16, 18}},
                           {3, "/accepted", true},
                           {3, "/hero/hp", {18, 18}},
                           {3, "/cues", {"Click", "Eat"}},
                           {3, "/hero/skills/1/cool", 11},
                       });
}

// The kill, the new level, the reset of the stage turn and the offer all show in the report of
// step 3, so the change is complete within the step that kills the boss. Before it, the offer is
// null. Once an item has been taken in step 5, the offer is null again and the Potion lies in the
// first slot.
TEST(ScenarioFilesTest, ABossKillRaisesTheLevelAndOpensTheOffer) {
    Expect("levelup.json", {
                               {2, "/offer", nullptr},
                               {3, "/level", 2},
                               {3, "/stage_turn", 0},
                               {3, "/score", 53},
                               {3, "/kill", 1},
                               {3, "/cues", {"Attack", "Win"}},
                               {3, "/offer/goods/3/random", true},
                               // Too little gold for the potion: the offer stays open.
                               {4, "/offer/goods/0/available", false},
                               {4, "/gold", 0},
                               {5, "/offer", nullptr},
                               {5, "/hero/inventory/0", "Potion"},
                               {6, "/score", 55},
                           });
}

// Death switches off skills and cells, and the input in step 4 misses instead of raising an error.
// The revive and the retry differ in what they keep: after the revive the run goes on at turn 4
// with full HP and no poison, whereas the retry resets turn, score and the revive itself and puts
// the hero back on {2, 2}.
TEST(ScenarioFilesTest, DeathReviveAndRetry) {
    Expect("revive.json", {
                              {3, "/dead", true},
                              {3, "/cues[]", "Dead"},
                              {3, "/hero/skills/1/enabled", false},
                              {3, "/cell/2/2/enabled", false},
                              {4, "/accepted", false},
                              {4, "/cues", {"Miss"}},
                              {5, "/dead", false},
                              {5, "/revived", true},
                              {5, "/hero/hp", {14, 14}},
                              {5, "/hero/poison", nullptr},
                              {5, "/turn", 4},
                              {5, "/cell/2/2/enabled", true},
                              {6, "/revived", false},
                              {6, "/turn", 1},
                              {6, "/score", 0},
                              {6, "/hero/cell", {2, 2}},
                          });
}

namespace {

// The boss strikes first and kills the hero, whose answer kills the boss: the
// level is not lost, it goes up at the end of the first turn after the revive.
TEST(ScenarioFilesTest, ABossKilledAsTheHeroDiesStillEndsItsLevel) {
    // The kill is counted in step 11 already, but the level stays at 1 there and still in step 12,
    // after the revive. Checking both steps shows that neither the kill nor the revive raises the
    // level; the turn in step 13 does.
    Expect("mutualkill.json", {
                                  {11, "/dead", true},
                                  {11, "/kill", 1},
                                  {11, "/level", 1},
                                  {12, "/level", 1},
                                  {13, "/level", 2},
                                  {13, "/stage_turn", 0},
                                  {13, "/cues[]", "Win"},
                                  {13, "/offer/goods/3/random", true},
                              });
}

}  // namespace
