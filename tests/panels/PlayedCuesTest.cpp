// The sounds of played turns. Each committed window run is played again on
// the play screen through its controls (card taps, skill and inventory slots,
// the item offer's slots, its OK and its close, the result dialog's revive),
// and the cues each command sounds, in order, must be the ones committed
// beside this test. With TAPCRAWL_CUES_RECORD set they are written there instead.

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "command/Command.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/FileText.h"
#include "panels/InventoryPanel.h"
#include "panels/InventorySlotPanel.h"
#include "panels/PlayActions.h"
#include "panels/ResultButton.h"
#include "panels/ResultDialog.h"
#include "panels/SkillPanel.h"
#include "panels/SkillSlotPanel.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "scenes/MainScene.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "support/TestWorld.h"
#include "ui/PointerEvent.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Root of the committed data: the frozen content under "content" and the recorded runs under
// "runs".
const std::filesystem::path kGolden = TAPCRAWL_GOLDEN_DIR;
// The macro has to be a string literal, as it is joined to "/cues" at compile time.
const std::filesystem::path kCues = TAPCRAWL_TEST_FIXTURES "/cues";

// The play screen on the frozen content, started on a log's seed and hero as a
// resume of no commands, with a player that gives commands through the controls.
class CuePlayer {
public:
    // The order matters: templates, global settings and services come first, then the resume
    // request, and only then LoadScene, which builds the stage from them.
    CuePlayer(const std::filesystem::path& dataDir, const CommandLog& golden)
        : t(kGolden / "content"), recorder(dataDir, &t.world) {
        // Adds the default root as a further place to look, beside the frozen content the world
        // was built on.
        t.resources.AddSearchRoot(ResourceStore::DefaultRoot());
        CoreTemplates::Register(t.resources);
        CardTemplates::Register(t.resources);
        Singleton::Init();
        GVar::Config().ShowTutorial = false;
        GVar::Game().HeroID = golden.hero;
        GameScenes::Register(t.world);
        t.world.RegisterService<RunRecorder>(recorder);
        // Carries the golden seed and hero but none of its commands, which are left for Give to
        // play. The content hash is computed from the folder in use and not copied from the golden
        // log.
        CommandLog start;
        start.program = golden.program;
        start.content = ContentHash::Of(t.resources.Root());
        start.seed = golden.seed;
        start.hero = golden.hero;
        recorder.RequestResume(start);
        t.world.LoadScene(GameScenes::Main);
        t.Step(2);
        Settle();
        stage = t.world.Service<Stage>();
    }

    // Steps until the stage has cards, no play action is running and the scene has finished
    // resuming, then two frames more. The stage and scene are looked up in each round because they
    // may not exist yet when the constructor calls this.
    void Settle() {
        for (int i = 0; i < 3000; ++i) {
            const Stage* s = t.world.Service<Stage>();
            const MainScene* scene = UIUtil::FindDialog<MainScene>(t.world);
            if (s && s->Cards() && PlayActions::IsAtRest(*s) && scene && !scene->IsResuming()) {
                t.Step(2);
                return;
            }
            t.Step();
        }
        // A failure that does not return, so it also works in the constructor; the test goes on
        // and reports what follows.
        ADD_FAILURE() << "the stage did not come to rest";
    }

    // Answers yes to the screen's question when one is up.
    void AnswerYes() {
        MainDialog* dialog = UIUtil::FindDialog<MainDialog>(t.world);
        if (dialog && dialog->IsVisible()) {
            dialog->YesButton()->onClick.Invoke();
        }
    }

    // Gives `command` through the control a player uses for it.
    void Give(const Command& command) {
        switch (command.type) {
            case Command::eType::Tap:
                // An empty cell gives no command at all. The recorder's log then stays one short,
                // and the test stops at that command.
                if (ICard* card = stage->Cards()->GetCard(command.cell)) {
                    stage->Give(Command::Tap(card->Index()));
                }
                break;
            case Command::eType::Skill:
                // Some skills may ask before they are used; AnswerYes does nothing when no
                // question is up.
                UIUtil::FindDialog<SkillPanel>(t.world)->Slot(command.slot)->OnPointerClick();
                AnswerYes();
                break;
            case Command::eType::Item:
                UIUtil::FindDialog<InventoryPanel>(t.world)->SlotAt(command.slot)->OnPointerClick();
                break;
            case Command::eType::Offer: {
                ItemBuyDialog& offer = *stage->GetItemBuyDialog();
                // An offer takes two clicks: the slot chooses the item, and OK confirms the
                // choice.
                offer.Slots()[static_cast<std::size_t>(command.slot)]->OnPointerClick(PointerEventData{});
                offer.OkButton()->onClick.Invoke();
                break;
            }
            case Command::eType::OfferClose:
                stage->GetItemBuyDialog()->CloseButton()->onClick.Invoke();
                AnswerYes();
                break;
            case Command::eType::Revive:
                UIUtil::FindDialog<ResultDialog>(t.world)->ReviveButton()->GetButton()->onClick.Invoke();
                break;
            case Command::eType::Retry:
                UIUtil::FindDialog<ResultDialog>(t.world)->RetryButton()->GetButton()->onClick.Invoke();
                AnswerYes();
                break;
        }
        // Lets the turn play out, so its later sounds still count for this command and not for the
        // next one.
        Settle();
    }

    // Declared before the recorder, which is constructed with a pointer to this world.
    TestWorld t;
    RunRecorder recorder;
    // Taken from the world's services once the scene has settled; not owned here.
    Stage* stage = nullptr;
};

// The parameter is the middle of a file name: "knight" stands for window-knight.json, both among
// the golden runs and among the cues.
class PlayedCuesTest : public testing::TestWithParam<const char*> {};

// Plays the golden log command by command and collects one list of clip names for each. The cues
// are compared only after the recorder's log and state hashes match the golden ones, so a
// difference in sound is not just the result of a different run.
TEST_P(PlayedCuesTest, EveryCommandSoundsTheCommittedCues) {
    const std::string name = GetParam();
    std::string error;
    const auto golden = CommandLog::Load(kGolden / "runs" / ("window-" + name + ".json"), error);
    ASSERT_TRUE(golden) << error;
    TempDir data;
    CuePlayer player(data.Path(), *golden);
    nlohmann::json cues = nlohmann::json::array();
    for (std::size_t i = 0; i < golden->commands.size(); ++i) {
        // Drops the sounds of loading and of the command before, so ClipNames holds only what this
        // command causes.
        player.t.platform.Audio().ClearPlays();
        player.Give(golden->commands[i]);
        cues.push_back(player.t.platform.Audio().ClipNames());
        const CommandLog& log = player.recorder.Log();
        // Exactly one new command, equal to the golden one, must have been recorded. Going on
        // after a refused click would set every later command against the wrong board.
        ASSERT_TRUE(log.commands.size() == i + 1 && log.commands[i] == golden->commands[i])
            << name << ": the controls did not take commands[" << i << "] " << golden->commands[i].ToJson().dump();
    }
    // The recorder hashes a command's state once the turn it began is over.
    player.Settle();
    for (std::size_t i = 0; i < golden->commands.size(); ++i) {
        ASSERT_EQ(player.recorder.Log().HashAt(i), golden->HashAt(i))
            << name << ": the run played through the controls parts from the committed log at commands[" << i << "]";
    }
    const std::filesystem::path file = kCues / ("window-" + name + ".json");
    // Being set is enough, whatever the value. This comes after the hash checks, so a run that
    // parted from its log never overwrites the committed cues.
    if (std::getenv("TAPCRAWL_CUES_RECORD")) {
        std::filesystem::create_directories(kCues);
        std::ofstream(file) << cues.dump(1) << "\n";
        return;
    }
    const auto committed = ReadFileText(file);
    ASSERT_TRUE(committed) << file;
    const nlohmann::json expected = nlohmann::json::parse(*committed);
    // Must stop on a difference, since the loop below uses one index for both arrays.
    ASSERT_EQ(cues.size(), expected.size());
    for (std::size_t i = 0; i < cues.size(); ++i) {
        EXPECT_EQ(cues[i], expected[i]) << name << ": commands[" << i << "] " << golden->commands[i].ToJson().dump();
    }
}

// Names each case after its run in the test output. The names must be made of characters that
// gtest accepts there.
INSTANTIATE_TEST_SUITE_P(WindowRuns, PlayedCuesTest, testing::Values("knight", "brute", "ranger"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
