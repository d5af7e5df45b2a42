// Runs played in the window the way a player plays them, through SDL's own
// event queue: taps on cards, skill and inventory slots, the item offer and
// the result dialog's revive, long presses and the Escape key. The recorder
// logs them as the game does; each log must be the committed one under
// tests/golden/runs (whose replays the golden table test checks). With
// TAPCRAWL_GOLDEN_RECORD set, the logs are written there instead; then
// `tests/golden/record BUILD_DIR window-NAME` writes their final states.
//
// A window run takes its seed from the system; these start as the resume of
// a run of no commands, which seeds the run from the log as a resume does.

#include "SdlFixture.h"

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "cards/IInventory.h"
#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "panels/CardInfoDialog.h"
#include "panels/InventoryPanel.h"
#include "panels/InventorySlotPanel.h"
#include "panels/ResultButton.h"
#include "panels/ResultDialog.h"
#include "panels/SkillPanel.h"
#include "panels/SkillSlotPanel.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "scenes/MainScene.h"
#include "skills/ISkill.h"
#include "skills/SelectMode.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "support/TestWorld.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

const std::filesystem::path kGolden = TAPCRAWL_GOLDEN_DIR;

// How a scripted window run goes.
struct WindowRun {
    const char* name;
    std::uint64_t seed;
    int hero;
    // Commands after which the player stops, when the hero has not died for good before.
    int commandLimit;
    // The player leaves the first item offer without taking anything.
    bool leavesAnOffer = false;
};

// The play screen in a window on the frozen content, with its recorder, and a
// player that looks at the board and taps what a careful player would.
class WindowPlayer : public SdlFixture {
public:
    WindowPlayer(const std::filesystem::path& dataDir, const WindowRun& run)
        : SdlFixture(360, 640, kGolden / "content"), recorder(dataDir, world.get()), m_leaveOffer(run.leavesAnOffer) {
        platform->SetReachability(eNetworkReachability::NotReachable);
        platform->Prefs().SetString("Language", "ENG");
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        GameScenes::Register(*world);
        world->RegisterService<RunRecorder>(recorder);
        Singleton::Init();
        GVar::Config().ShowTutorial = false;
        GVar::Game().HeroID = run.hero;
        CommandLog start;
        start.program = platform->VersionName();
        start.content = ContentHash::Of(resources.Root());
        start.seed = run.seed;
        start.hero = run.hero;
        recorder.RequestResume(start);
        world->LoadScene(GameScenes::Main);
        Settle();
    }

    Stage& TheStage() const { return *world->Service<Stage>(); }
    CardHero& Hero() const { return *TheStage().Hero(); }
    template <typename T>
    T* Find() const {
        const auto found = world->FindAll<T>();
        return found.empty() ? nullptr : found.front();
    }

    // Frames until the stage is at rest and the screen has seen it so.
    void Settle() {
        for (int frame = 0; frame < 1200; ++frame) {
            const Stage* stage = world->Service<Stage>();
            const MainScene* scene = Find<MainScene>();
            if (stage && stage->Cards() && stage->IsAtRest() && scene && !scene->IsResuming()) {
                Frames(2);
                return;
            }
            Frames(1);
        }
        ADD_FAILURE() << "the stage did not come to rest";
    }

    void Tap(const SceneObject& object) {
        TapAt(object.WorldRect());
        Settle();
    }

    // A finger held on `object` past the hold time, then lifted; `whileHeld` runs before the lift.
    void Hold(const SceneObject& object, const std::function<void()>& whileHeld) {
        PushFinger(SDL_FINGERDOWN, object.WorldRect());
        Frames(1 + kHoldFrames);
        whileHeld();
        PushFinger(SDL_FINGERUP, object.WorldRect());
        Frames(1);
        Settle();
    }

    void PressEscape() {
        PushEscapeKey();
        Settle();
    }

    // Looks at the run and acts once; false when the run is over.
    bool Act() {
        Stage& stage = TheStage();
        CardHero& hero = Hero();
        if (ItemBuyDialog* offer = stage.GetItemBuyDialog(); offer && offer->IsVisible()) {
            TakeOffer(*offer);
            return true;
        }
        if (!hero.IsAlive()) {
            ResultDialog* result = Find<ResultDialog>();
            if (stage.IsRevived() || !result || !result->ReviveButton()) {
                return false;
            }
            Tap(result->ReviveButton()->Object());
            return true;
        }
        if (UsePotionWhenLow()) {
            return true;
        }
        const auto [target, value] = BestNeighbour();
        if (UseSkill(value)) {
            return true;
        }
        if (target && value > kHopeless) {
            Tap(target->GetSceneObject());
            return true;
        }
        // Nothing worth touching: the skip-turn slot, else the least bad card.
        if (SkillSlotPanel* skip = SkillSlot(1); skip && skip->GetButton()->IsInteractable()) {
            Tap(skip->Object());
            return true;
        }
        if (target) {
            Tap(target->GetSceneObject());
            return true;
        }
        return false;
    }

    RunRecorder recorder;

private:
    static constexpr int kHopeless = -50;
    // Longer than a control's hold time, on the frame loop's clock.
    static constexpr int kHoldFrames = 45;

    SkillSlotPanel* SkillSlot(int number) const {
        const SkillPanel* panel = Find<SkillPanel>();
        return panel ? panel->Slot(number) : nullptr;
    }

    int HpPercent() const {
        const ClampedIntRef hp = Hero().HP()->GetTotal();
        return hp->max > 0 ? 100 * hp->value / hp->max : 0;
    }

    // The damage the hero takes from `card` striking it, armour first.
    int StrikeOn(const ICard& card) const {
        return std::max(0, static_cast<int>(*card.Damage()) - static_cast<int>(*Hero().Armor()));
    }

    int Value(ICard& card) const {
        CardHero& hero = Hero();
        if (!card.CanTouchedBy(&hero)) {
            return kHopeless - 1;
        }
        if (card.State() != eCardState::Normal) {
            return 6;
        }
        const int hp = static_cast<int>(*hero.HP());
        switch (card.Type()) {
            case eCardType::Monster:
            case eCardType::Boss: {
                const int strike = StrikeOn(card);
                if (strike >= hp) {
                    return kHopeless;
                }
                const bool kills = static_cast<int>(*hero.Damage()) >= static_cast<int>(*card.HP());
                return (card.Type() == eCardType::Boss ? 12 : 4) + (kills ? 4 : 0) - strike;
            }
            case eCardType::Potion:
            case eCardType::Heart: return HpPercent() < 70 ? 14 : 8;
            case eCardType::Shield:
            case eCardType::Weapon: return 10;
            case eCardType::Gold:
            case eCardType::Random: return 7;
            case eCardType::Antidote: return hero.GetBuff(eBuffType::Poison) ? 15 : 3;
            case eCardType::Poison: return -20;
            default: return 1;
        }
    }

    // The hero's neighbour worth most, in the order up, right, down, left.
    std::pair<ICard*, int> BestNeighbour() const {
        const CellIndex at = Hero().Index();
        ICard* best = nullptr;
        int bestValue = kHopeless - 2;
        for (const CellIndex step : {CellIndex::up, CellIndex::right, CellIndex::down, CellIndex::left}) {
            ICard* card = TheStage().Cards()->GetCard(at + step);
            if (!card) {
                continue;
            }
            const int value = Value(*card);
            if (value > bestValue) {
                best = card;
                bestValue = value;
            }
        }
        return {best, bestValue};
    }

    bool UsePotionWhenLow() {
        if (HpPercent() >= 45) {
            return false;
        }
        const InventoryPanel* panel = Find<InventoryPanel>();
        IInventory* inventory = Hero().Inventory();
        for (int i = 0; panel && inventory && i < inventory->MaxCount(); ++i) {
            InventorySlotPanel* slot = panel->SlotAt(i);
            if (slot && inventory->GetSlot(i) && slot->GetButton()->IsInteractable()) {
                const int turn = TheStage().Turn();
                Tap(slot->Object());
                if (TheStage().Turn() > turn) {
                    return true;
                }
            }
        }
        return false;
    }

    // The hero's active skill, when the best tap is poor and the skill has a target.
    bool UseSkill(int bestTap) {
        SkillSlotPanel* slot = SkillSlot(2);
        if (bestTap >= 8 || !slot || !slot->GetButton()->IsInteractable() || m_noTargetTurn == TheStage().Turn()) {
            return false;
        }
        Tap(slot->Object());
        const SelectMode* mode = TheStage().GetSelectMode();
        if (!mode || !mode->IsSkillSelectMode()) {
            return true;
        }
        ISkill* skill = Hero().CurrentSkill();
        ICard* target = nullptr;
        TheStage().Cards()->ForEach([&](ICard& card) {
            if (!target && &card != &Hero() && skill && skill->IsAttackable(card)) {
                target = &card;
            }
        });
        if (!target) {
            // The slot's second tap takes the choice back, and so does
            // Escape: the player uses each in turn, and both are recorded
            // alike. Not again before the next turn.
            m_noTargetTurn = TheStage().Turn();
            if (m_cancels++ % 2 == 0) {
                Tap(slot->Object());
            } else {
                PressEscape();
                Settle();
            }
            return true;
        }
        Tap(target->GetSceneObject());
        return true;
    }

    void TakeOffer(ItemBuyDialog& offer) {
        ItemBuySlot* chosen = nullptr;
        for (ItemBuySlot* slot : offer.Slots()) {
            if (slot->IsAvailable() && (!chosen || chosen->IsRandom())) {
                chosen = slot;
            }
        }
        if (!chosen || m_leaveOffer) {
            m_leaveOffer = false;
            // Leaving the offer asks first; the question's yes confirms.
            PressEscape();
            if (MainDialog* question = Find<MainDialog>(); question && question->IsVisible() && question->YesButton()) {
                Tap(question->YesButton()->Object());
            }
            return;
        }
        TapAt(chosen->Object().WorldRect());
        Frames(2);
        Tap(offer.OkButton()->Object());
    }

    bool m_leaveOffer;
    // The turn at which the active skill found nothing to act on.
    int m_noTargetTurn = -1;
    // How many times a skill's target choice was taken back.
    int m_cancels = 0;
};

// A long press on a card shows what it is while the finger stays. Escape
// pauses into the result dialog and closes it again. None of it is a command.
void LookAround(WindowPlayer& player) {
    const CardInfoDialog* info = player.Find<CardInfoDialog>();
    const ResultDialog* result = player.Find<ResultDialog>();
    ASSERT_TRUE(info && result);
    ICard* card = player.TheStage().Cards()->GetCard(player.Hero().Index() + CellIndex::up);
    if (!card) {
        card = player.TheStage().Cards()->GetCard(player.Hero().Index() + CellIndex::down);
    }
    ASSERT_NE(card, nullptr);
    bool shown = false;
    player.Hold(card->GetSceneObject(), [&] { shown = info->IsVisible(); });
    EXPECT_TRUE(shown) << "a long press on a card did not show it";
    // It shows only while the finger stays.
    ASSERT_FALSE(info->IsVisible());
    player.PressEscape();
    ASSERT_TRUE(UIUtil::IsVisible(*result)) << "Escape did not pause the run";
    player.PressEscape();
    ASSERT_FALSE(UIUtil::IsVisible(*result));
}

CommandLog Play(const WindowRun& run) {
    TempDir data;
    WindowPlayer player(data.Path(), run);
    // A player whose taps stop being taken ends the run, so a screen that
    // swallows them fails the comparison instead of spinning.
    int idle = 0;
    while (static_cast<int>(player.recorder.Log().commands.size()) < run.commandLimit && idle < 20) {
        const std::size_t before = player.recorder.Log().commands.size();
        if (!player.Act()) {
            break;
        }
        const std::size_t count = player.recorder.Log().commands.size();
        idle = count == before ? idle + 1 : 0;
        if (count != before && (count == 3 || count == 40)) {
            LookAround(player);
        }
    }
    return player.recorder.Log();
}

std::filesystem::path GoldenLog(const WindowRun& run) { return kGolden / "runs" / (std::string("window-") + run.name + ".json"); }

class GoldenWindowRunsTest : public testing::TestWithParam<WindowRun> {};

TEST_P(GoldenWindowRunsTest, PlaysTheCommittedRun) {
    const WindowRun& run = GetParam();
    const CommandLog log = Play(run);
    ASSERT_FALSE(log.commands.empty());
    if (std::getenv("TAPCRAWL_GOLDEN_RECORD")) {
        std::string error;
        ASSERT_TRUE(log.Save(GoldenLog(run), error)) << error;
        return;
    }
    std::string error;
    const auto golden = CommandLog::Load(GoldenLog(run), error);
    ASSERT_TRUE(golden) << error;
    EXPECT_EQ(log.seed, golden->seed);
    EXPECT_EQ(log.hero, golden->hero);
    EXPECT_EQ(log.content, golden->content);
    for (std::size_t i = 0; i < std::max(log.commands.size(), golden->commands.size()); ++i) {
        const bool same = i < log.commands.size() && i < golden->commands.size() &&
                          log.commands[i] == golden->commands[i] && log.HashAt(i) == golden->HashAt(i);
        ASSERT_TRUE(same) << run.name << ": the window run parts from " << GoldenLog(run) << " at commands[" << i
                          << "]";
    }
    EXPECT_EQ(log.finalScore, golden->finalScore);
    EXPECT_EQ(log.finalTurn, golden->finalTurn);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenWindowRunsTest,
                         testing::Values(WindowRun{"knight", 21, 1, 250}, WindowRun{"brute", 22, 2, 250, true},
                                         WindowRun{"ranger", 23, 3, 250}),
                         [](const testing::TestParamInfo<WindowRun>& info) { return std::string(info.param.name); });

}  // namespace
