/*
 * Drives the play screen end to end: tests open a MainScreen on a temporary folder, act through
 * stage commands, dialog buttons or the Escape handler, and compare the stage, the panels and the
 * recorded log. The log links much of this together. Accepted commands go into the recorder's
 * current file, a retry or a prepare closes that log into the history folder, and a log handed to
 * a new MainScreen is rebuilt to the point where it ends. Turn sequences and panel refreshes run
 * over frames, so the screen is stepped between an action and a check that depends on them.
 */
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "command/RunHistory.h"
#include "command/Command.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/PlayerAsset.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "panels/PlayActions.h"
#include "panels/ResultButton.h"
#include "panels/ResultDialog.h"
#include "panels/ScorePanel.h"
#include "panels/InventoryPanel.h"
#include "panels/InventorySlotPanel.h"
#include "panels/SkillPanel.h"
#include "panels/SkillSlotPanel.h"
#include "skills/ISkill.h"
#include "core/TextFormat.h"
#include "data/DataLoader.h"
#include "data/DataTextGroup.h"
#include "engine/Text.h"
#include "panels/SkillTooltip.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "sim/Replay.h"
#include "support/RecordedRun.h"
#include "support/TestWorld.h"
#include "engine/Image.h"
#include "scenes/PlayBackdrop.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"
#include "view/PlayPanel.h"
#include "view/SystemMessage.h"

#include "MainScreen.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// The log is loaded back while the screen is still open, so the tap has to reach the disk as it is
// given and not when the run ends.
TEST(MainSceneTest, EveryTapAtRestIsOnDiskAndATapMidSequenceIsRefused) {
    TempDir dir;
    MainScreen screen(dir.Path());
    ASSERT_TRUE(screen.stage);
    ICard* card = screen.Neighbour();
    ASSERT_TRUE(card);
    // Copied before the tap, because the turn it starts may move or remove the card.
    const CellIndex cell = card->Index();
    screen.stage->Give(Command::Tap(card->Index()));
    // The stage is busy with the turn now: a second tap is not taken (nor recorded).
    if (ICard* next = screen.Neighbour(); next && !PlayActions::IsAtRest(*screen.stage)) {
        // Given only while the stage is busy. At rest this tap would be a legal second command,
        // and the comparison with a one-command log below would fail.
        screen.stage->Give(Command::Tap(next->Index()));
    }
    std::string error;
    const auto onDisk = CommandLog::Load(screen.recorder.CurrentFile(), error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(onDisk->commands, std::vector<Command>{Command::Tap(cell)});
    EXPECT_EQ(onDisk->hero, 1);
    EXPECT_EQ(onDisk->seed, screen.recorder.Log().seed);
}

// One Escape handler serves three states in turn: nothing open, the tooltip over the dialog, and
// the dialog alone. Each press undoes or opens a single layer, so the order of the three presses
// is the test.
TEST(MainSceneTest, EscapeClosesOnlyTheTooltipWhenItCoversTheResultDialog) {
    TempDir dir;
    MainScreen screen(dir.Path());
    auto* tooltip = UIUtil::FindDialog<SkillTooltip>(screen.t.world);
    auto* result = UIUtil::FindDialog<ResultDialog>(screen.t.world);
    ASSERT_TRUE(tooltip && result);
    EXPECT_FALSE(tooltip->IsVisible());
    EXPECT_FALSE(result->IsVisible());

    screen.scene->OnKeyUp();
    EXPECT_TRUE(result->IsVisible()) << "Escape during play opens the result dialog";
    EXPECT_FALSE(result->ReviveButton()->GetButton()->interactable) << "the hero is alive";
    tooltip->Show();
    screen.scene->OnKeyUp();
    EXPECT_FALSE(tooltip->IsVisible());
    EXPECT_TRUE(result->IsVisible());
    screen.scene->OnKeyUp();
    EXPECT_FALSE(result->IsVisible());
}

// Follows a retry through its three effects: the held gold is added to the player's asset, the old
// log is filed in the history, and a fresh, empty log is being recorded on a stage back at its
// starting turn.
TEST(MainSceneTest, RetryBanksTheHeldGoldOnceAndStartsANewLog) {
    TempDir dir;
    MainScreen screen(dir.Path());
    const int startTurn = screen.stage->Props().Turn;
    screen.PlayTaps(3);
    // The turn must have moved on from the start, or the later check that the retry brings it back
    // would prove nothing.
    ASSERT_GT(screen.stage->Props().Turn, startTurn);
    // Set after the taps, so that gold picked up on the way cannot change the amount: exactly 70
    // is held when the retry banks it.
    screen.stage->Props().SetGold(70);
    const std::int64_t banked = GVar::PlayerAsset().GetGold();
    // Taken now because the retry replaces the recorder's log; the seed later identifies the filed
    // log as the first run's.
    const std::uint64_t firstSeed = screen.recorder.Log().seed;
    auto* result = UIUtil::FindDialog<ResultDialog>(screen.t.world);
    result->Show(true);
    result->RetryButton()->GetButton()->onClick.Invoke();
    ASSERT_TRUE(screen.Answer(true)) << "a run the hero still lives in ends only when the player says so";
    EXPECT_EQ(GVar::PlayerAsset().GetGold(), banked + 70);
    EXPECT_FALSE(result->IsVisible());
    screen.RunUntilRest();
    EXPECT_EQ(screen.stage->Props().Turn, startTurn);

    std::vector<std::filesystem::path> history;
    for (const auto& entry : std::filesystem::directory_iterator(screen.recorder.HistoryDir())) {
        history.push_back(entry.path());
    }
    ASSERT_EQ(history.size(), 1u);
    std::string error;
    const auto finished = CommandLog::Load(history.front(), error);
    ASSERT_TRUE(finished) << error;
    EXPECT_EQ(finished->seed, firstSeed);
    EXPECT_EQ(finished->commands.back(), Command::Retry());
    // The hero was alive when the run was given up, so it is filed as Retry. A retry after a death
    // is filed as Died, although both logs end on the same command.
    EXPECT_EQ(RunHistory(screen.recorder.HistoryDir()).Load().front().end, eRunEnd::Retry);
    EXPECT_TRUE(screen.recorder.IsRecording());
    EXPECT_TRUE(screen.recorder.Log().commands.empty());
}

// Plays one run straight through and the same run cut in two, then compares the full states. Both
// halves come from the first screen's log, so the resumed run gets the very same commands.
TEST(MainSceneTest, AnInterruptedRunResumesToTheSameStateAsTheUninterruptedOne) {
    TempDir first;
    TempDir second;
    CommandLog atInterruption;
    nlohmann::json uninterrupted;
    std::vector<Command> all;
    {
        // The first screen lives in a block of its own and is closed before the second opens; what
        // the comparison needs is copied out of it.
        MainScreen screen(first.Path());
        screen.PlayTaps(6);
        atInterruption = screen.recorder.Log();
        screen.PlayTaps(6);
        uninterrupted = screen.State();
        all = screen.recorder.Log().commands;
    }
    ASSERT_GT(atInterruption.commands.size(), 2u);
    MainScreen resumed(second.Path(), atInterruption);
    // Starts at the first command the interrupted log lacks: with 7 commands at the interruption
    // and 14 in all, indices 7 to 13 are applied.
    for (std::size_t i = atInterruption.commands.size(); i < all.size(); ++i) {
        resumed.scene->Apply(all[i]);
        // Lets the turn finish before the next command, so that each one meets a stage at rest as
        // it did when first played.
        resumed.RunUntilRest();
    }
    EXPECT_EQ(resumed.State(), uninterrupted);
}

TEST(MainSceneTest, AWholeRecordedRunIsRebuiltSilentlyToItsRecordedEnd) {
    const CommandLog run = RecordedRun(3, 1);
    ASSERT_GT(run.commands.size(), 150u);
    // The board and counters the simulator's replay of the same log ends on
    // (a session of its own, closed before the screen opens).
    std::string error;
    // The simulator gives an independent result for the same log, so the screen's rebuild is
    // checked against the rules and not only against the score and turn stored in the log.
    const auto replay = Replay::Run(run, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(replay) << error;
    const auto& expected = replay->state;
    TempDir dir;
    // The screen's own wait allows 2000 frames of 1/60 s: far less than the run took to play.
    MainScreen resumed(dir.Path(), run);
    EXPECT_FALSE(resumed.scene->IsResuming());
    EXPECT_FALSE(resumed.t.world.IsCatchingUp()) << "frames run at their own pace again";
    EXPECT_EQ(resumed.stage->Props().Score, run.finalScore);
    EXPECT_EQ(resumed.stage->Props().Turn, run.finalTurn);
    ExpectSameRun(*resumed.stage, expected);
    EXPECT_FALSE(resumed.stage->Hero()->IsAlive()) << "the recorded run ended in the hero's death";
    EXPECT_EQ(resumed.recorder.Log().commands, run.commands) << "the replay adds nothing to the log";
    std::vector<std::string> cues;
    for (const auto& play : resumed.t.platform.Audio().Plays()) {
        // Looping clips are left out; one-shot clips are the cues that commands would set off
        // during a rebuild.
        if (!play.loop) {
            cues.push_back(play.clip);
        }
    }
    EXPECT_EQ(cues, std::vector<std::string>{}) << "the rebuild makes no sound";
}

// Takes all the hero's health directly, without a command, so the death itself is not in the log.
// Adding a turn makes the stage act on the empty health, and running until rest lets the death
// sequence finish and open the result dialog.
void KillHero(MainScreen& screen) {
    CardHero& hero = *screen.stage->Hero();
    hero.HP()->Remove(hero.HP()->GetTotal()->value);
    screen.stage->AddTurn();
    screen.RunUntilRest();
}

TEST(MainSceneTest, ReviveIsOfferedOncePerRunAndRecorded) {
    TempDir dir;
    MainScreen screen(dir.Path());
    auto* result = UIUtil::FindDialog<ResultDialog>(screen.t.world);
    KillHero(screen);
    ASSERT_TRUE(result->IsVisible()) << "the death sequence opens the dialog";
    ASSERT_TRUE(result->ReviveButton()->GetButton()->interactable);
    result->ReviveButton()->GetButton()->onClick.Invoke();
    EXPECT_TRUE(screen.stage->Hero()->IsAlive());
    EXPECT_FALSE(result->IsVisible());
    EXPECT_EQ(screen.recorder.Log().commands.back(), Command::Revive());

    KillHero(screen);
    ASSERT_TRUE(result->IsVisible());
    EXPECT_FALSE(result->ReviveButton()->GetButton()->interactable) << "revived once already";

    // A retry after the death files the run as ended by the death.
    result->RetryButton()->GetButton()->onClick.Invoke();
    // No question is answered here, unlike a retry with a living hero: the run is already over and
    // is filed at once.
    const auto history = RunHistory(screen.recorder.HistoryDir()).Load();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.front().end, eRunEnd::Died);
    EXPECT_EQ(history.front().log.commands.back(), Command::Retry());
}

TEST(MainSceneTest, PrepareBanksOnceEvenWhenPressedTwiceAndLeavesForHeroSelection) {
    TempDir dir;
    MainScreen screen(dir.Path());
    screen.stage->Props().SetGold(40);
    const std::int64_t banked = GVar::PlayerAsset().GetGold();
    auto* result = UIUtil::FindDialog<ResultDialog>(screen.t.world);
    result->Show(true);
    Button* prepare = result->PrepareButton()->GetButton();
    prepare->onClick.Invoke();
    ASSERT_TRUE(screen.Answer(true));
    // Pressed again before a frame is stepped, while the play screen is still there. Were the
    // second press to bank too, the asset would grow by 80 instead of 40.
    prepare->onClick.Invoke();
    EXPECT_FALSE(screen.Answer(true)) << "leaving already: nothing is asked again";
    EXPECT_EQ(GVar::PlayerAsset().GetGold(), banked + 40);
    EXPECT_FALSE(screen.recorder.IsRecording()) << "the run's log went to the history";
    const auto history = RunHistory(screen.recorder.HistoryDir()).Load();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.front().end, eRunEnd::Prepare);
    // The scene changes with this step, so the dialog and its button are used only before it.
    screen.t.Step();
    EXPECT_EQ(screen.t.world.ActiveScene(), GameScenes::Prepare);
}

TEST(MainSceneTest, ShareCopiesTheResultTextWithTheConfiguredLinkAndSaysSo) {
    TempDir dir;
    MainScreen screen(dir.Path());
    screen.PlayTaps(2);
    auto* result = UIUtil::FindDialog<ResultDialog>(screen.t.world);
    const StageProps& props = screen.stage->Props();
    // Builds the expected text from the live counters at the time of the call. No turn is played
    // between the two shares, so the link alone differs.
    const auto shared = [&](const std::string& link) {
        // A guest has no place in the ranking: the text names none.
        return TextFormat::Format(GVar::Texts().Find("result_share_unranked_format"), props.Score,
                                  props.GetPlayMin(), "", link);
    };
    result->Show(true);
    result->ShareButton()->GetButton()->onClick.Invoke();
    screen.t.Step(2);
    EXPECT_EQ(screen.t.platform.ClipboardText(), shared(GlobalConfig::kDefaultShareLink));
    EXPECT_TRUE(screen.stage->GetSystemMessage()->Object().IsActiveSelf());

    // The link is an app setting in the store; the player's own settings do not write it.
    screen.t.platform.Prefs().SetString("ShareLink", "https://play.example.org/tapcrawl");
    GVar::Config().Load();
    GVar::Config().Save();
    result->ShareButton()->GetButton()->onClick.Invoke();
    screen.t.Step(2);
    EXPECT_EQ(screen.t.platform.ClipboardText(), shared("https://play.example.org/tapcrawl"));
    EXPECT_EQ(screen.t.platform.Prefs().GetString("ShareLink", ""), "https://play.example.org/tapcrawl");
}

TEST(MainSceneTest, TheScorePanelFollowsTheTurnsAndALanguageSwitch) {
    TempDir dir;
    MainScreen screen(dir.Path());
    auto* panel = UIUtil::FindDialog<ScorePanel>(screen.t.world);
    screen.PlayTaps(3);
    const StageProps& props = screen.stage->Props();
    EXPECT_EQ(panel->ValueText("Turn")->text, TextFormat::Format(GVar::Texts().Find("turn_format"), props.Turn));
    EXPECT_EQ(panel->ValueText("Score")->text, TextFormat::Format(GVar::Texts().Find("score_format"), props.Score));
    // Kept as a copy, since the panel's text is about to be replaced.
    const std::string english = panel->ValueText("Score")->text;

    GVar::Config().Language = "KOR";
    // Setting the language is not enough: the texts are looked up in the loaded data, which has to
    // be read again before the panel can show them.
    ASSERT_TRUE(GVar::Data().Load());
    screen.t.Step();
    EXPECT_EQ(panel->ValueText("Score")->text, TextFormat::Format(GVar::Texts().Find("score_format"), props.Score));
    // The comparison above would also hold if the switch had changed nothing; this one shows that
    // the text really became another.
    EXPECT_NE(panel->ValueText("Score")->text, english);
    // The language is held in GVar and not in the screen, so it is put back along with its data.
    GVar::Config().Language = "ENG";
    ASSERT_TRUE(GVar::Data().Load());
}

TEST(MainSceneTest, SkillSlotsShowTheirChargeAndAnEmptyInventorySlotMisses) {
    TempDir dir;
    MainScreen screen(dir.Path());
    auto* skills = UIUtil::FindDialog<SkillPanel>(screen.t.world);
    ASSERT_TRUE(skills);
    for (SkillSlotPanel* slot : skills->Slots()) {
        ISkill* skill = slot->Skill();
        // Slots without a skill are skipped before the skill is read, and skills without a
        // cooldown have no charge to show.
        if (!slot->IsValid() || skill->MaxCool() <= 0) {
            continue;
        }
        // The text counts up while the cooldown counts down: with a maximum of 5 and 2 remaining
        // it reads "3/5".
        const int progress = skill->MaxCool() - skill->RemainCool();
        EXPECT_EQ(slot->CoolText()->text, std::to_string(progress) + "/" + std::to_string(skill->MaxCool()));
        EXPECT_FLOAT_EQ(slot->CoolText()->color.a, slot->IsUsable() ? 1.0f : 0.5f);
        EXPECT_EQ(slot->GetButton()->interactable, slot->IsUsable());
    }

    auto* inventory = UIUtil::FindDialog<InventoryPanel>(screen.t.world);
    ASSERT_TRUE(inventory);
    InventorySlotPanel* empty = nullptr;
    for (InventorySlotPanel* slot : inventory->Slots()) {
        // A slot without a consumable counts as empty; the last such slot is the one tested.
        if (!slot->Consume()) {
            empty = slot;
        }
    }
    ASSERT_TRUE(empty);
    const int turn = screen.stage->Props().Turn;
    // Drops the sounds made so far, so the lists below hold just what the hold and the click
    // cause.
    screen.t.platform.Audio().ClearPlays();
    empty->OnPointerHold();
    EXPECT_TRUE(screen.t.platform.Audio().ClipNames().empty()) << "holding an empty slot does nothing";
    empty->OnPointerClick();
    EXPECT_EQ(screen.t.platform.Audio().ClipNames(), std::vector<std::string>{"Sounds/Miss"});
    EXPECT_EQ(screen.stage->Props().Turn, turn);
}

}  // namespace

TEST(MainSceneTest, TheBackdropShowsTheBoardsPictureBehindTheBoardAndFollowsIt) {
    TempDir dir;
    MainScreen screen(dir.Path());
    const auto boards = screen.t.world.FindAll<PlayPanel>();
    const auto backdrops = screen.t.world.FindAll<PlayBackdrop>();
    ASSERT_EQ(boards.size(), 1u);
    ASSERT_EQ(backdrops.size(), 1u);
    SceneObject* board = &boards.front()->Object();
    SceneObject* backdrop = &backdrops.front()->Object();
    EXPECT_EQ(backdrop->Parent(), board->Parent());
    // Siblings are drawn in index order: a backdrop at 2 needs the board at 3, with nothing
    // between them.
    EXPECT_EQ(backdrop->SiblingIndex() + 1, board->SiblingIndex()) << "drawn just before the board";
    // A reference to the board's own image, so the last comparison sees the new sprite and not the
    // first one.
    const Image& picture = *board->GetComponent<Image>();
    ASSERT_NE(picture.sprite, nullptr);
    EXPECT_EQ(backdrop->GetComponent<Image>()->sprite, picture.sprite);

    // A new level's picture reaches the backdrop by the next frame.
    board->GetComponent<Image>()->sprite = screen.t.resources.LoadSprite("Sprites/UI/Close");
    screen.t.Step();
    EXPECT_EQ(backdrop->GetComponent<Image>()->sprite, picture.sprite);
}

// Escape while a skill's target is chosen takes the choice back the way the
// slot's second tap does, and the log says so: a resume of it plays the
// next tap with the plain attack again, as the player's run did.
TEST(MainSceneTest, EscapeTakingBackASkillChoiceIsInTheLogAndResumesAlike) {
    // Heroes are tried in order until one has a targeted skill ready; that hero is tested and the
    // loop is left.
    for (int hero = 1; hero <= 5; ++hero) {
        SCOPED_TRACE("hero " + std::to_string(hero));
        TempDir first;
        MainScreen screen(first.Path(), std::nullopt, hero);
        auto* skills = UIUtil::FindDialog<SkillPanel>(screen.t.world);
        ASSERT_TRUE(skills);
        SkillSlotPanel* targeted = nullptr;
        for (int turn = 0; turn < 12 && !targeted && screen.stage->Hero()->IsAlive(); ++turn) {
            for (SkillSlotPanel* slot : skills->Slots()) {
                // Looks for a skill that needs a target and can be used now. A skill cast on the
                // hero himself leaves no choice pending for Escape to take back.
                if (slot->IsValid() && !slot->Skill()->SelfSkill() && slot->GetButton()->interactable) {
                    targeted = slot;
                }
            }
            if (!targeted) {
                // Plays a turn so that skills can charge and the board can change before the slots
                // are looked at again.
                screen.PlayTaps(1);
            }
        }
        if (!targeted) {
            continue;
        }
        // Marks where the log stood, so that the commands added by the choice and by Escape can be
        // cut out below.
        const std::size_t before = screen.recorder.Log().commands.size();
        targeted->OnPointerClick();
        ASSERT_EQ(screen.stage->ChosenSkillSlot(), targeted->Number());
        screen.scene->OnKeyUp();
        EXPECT_EQ(screen.stage->ChosenSkillSlot(), 0);
        EXPECT_EQ(screen.stage->Hero()->CurrentSkill()->Index(), 0) << "back on the plain attack";
        const std::vector<Command> taken(screen.recorder.Log().commands.begin() + static_cast<std::ptrdiff_t>(before),
                                         screen.recorder.Log().commands.end());
        // Choosing and taking back are recorded as the same command twice: for slot 2, Skill(2)
        // and Skill(2). Without the second one a resume would play the next tap with the skill
        // still chosen.
        EXPECT_EQ(taken, std::vector<Command>(2, Command::Skill(targeted->Number())));
        // This tap makes a lost cancellation visible: it would land as the skill in the resumed
        // run and as the plain attack here, and the states would differ.
        screen.PlayTaps(1);
        const CommandLog log = screen.recorder.Log();
        TempDir second;
        MainScreen resumed(second.Path(), log, hero);
        EXPECT_EQ(resumed.State(), screen.State());
        return;
    }
    // Reached only when all five heroes were passed over, so the test cannot succeed without
    // having tried a choice.
    FAIL() << "no hero had a targeted skill ready within twelve turns";
}
