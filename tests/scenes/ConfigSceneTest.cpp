/*
 * Drives the settings screen by taps, dropdown choices and Escape, and checks where a change shows
 * up: the live config, the widgets, the sounds played and the stored preferences. A change reaches
 * the live config and the widgets at once, but the preferences only when the screen is left, so
 * tests of storage go back first and read the preferences afterwards. The fixture opens the screen
 * before each test, and its helpers look widgets up by object name, which ties them to child names
 * such as "Text", "Check", "Less", "More" and "Value".
 */
#include "ScenesFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Sound.h"
#include "data/DataTextGroup.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "scenes/CheckButton.h"
#include "scenes/GameScenes.h"
#include "scenes/Tutorial.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

namespace {

class ConfigSceneTest : public ScenesFixture {
protected:
    void SetUp() override { Open(GameScenes::Config); }
    CheckButton& Check(const char* name) { return FindComponent<CheckButton>(name); }
    std::string Label(const char* name) { return Find(name).FindChild("Text")->GetComponent<Text>()->text; }
    // The "Less" or "More" button of the stepper `stepper` on row `row`.
    SceneObject& StepButton(const char* row, const char* stepper, const char* button) {
        // Looks up in two levels, since button names like "Less" repeat from one stepper to the
        // next. A missing part is recorded as a failure, and the row stands in for it because a
        // reference has to be returned; a fatal assertion cannot be used in a function that
        // returns a value.
        SceneObject* found = Find(row).FindChild(stepper);
        found = found ? found->FindChild(button) : nullptr;
        EXPECT_NE(found, nullptr) << row << "/" << stepper << "/" << button;
        return found ? *found : Find(row);
    }
    std::string StepValue(const char* row, const char* stepper) {
        return StepButton(row, stepper, "Value").GetComponent<Text>()->text;
    }
    // Finds the first component derived from Selectable, whatever its concrete type. An object
    // without one also gives false, so a false result alone does not prove that a button is there
    // and disabled.
    bool Usable(SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (const auto* selectable = dynamic_cast<const Selectable*>(component.get())) {
                return selectable->interactable;
            }
        }
        return false;
    }
    // Reads the first looping voice, taken to be the music. With no loop playing it returns -1,
    // which no real volume equals, so a check for a volume above zero also catches missing music.
    float MusicVolume() {
        const auto loops = t.platform.Audio().PlayingLoopVoices();
        return loops.empty() ? -1.0f : loops.front().volume;
    }
    // Compares both the switch's state and its picture, so a switch that flips without redrawing
    // itself is caught.
    bool ShowsOn(const char* name) { return Check(name).IsChecked() && Find(name).FindChild("Check")->GetComponent<Image>()->sprite == Check(name).OnImage; }
};

TEST_F(ConfigSceneTest, ShowsTheSettingsAndTheLabelsOfTheCurrentLanguage) {
    EXPECT_TRUE(ShowsOn("BGM"));
    EXPECT_TRUE(ShowsOn("SoundFX"));
    EXPECT_TRUE(ShowsOn("Vibration"));
    EXPECT_EQ(Label("BGM"), "Music");
    EXPECT_EQ(Label("Vibration"), "Vibration");
    EXPECT_EQ(FindComponent<Dropdown>("Language").Value(), 0);
    EXPECT_EQ(FindComponent<Dropdown>("Language").CaptionText(), "English");
}

TEST_F(ConfigSceneTest, SwitchingEffectsOnPlaysOneForcedClickAndOffPlaysNone) {
    Tap("SoundFX");
    EXPECT_FALSE(GVar::Config().SoundFX);
    EXPECT_FALSE(Check("SoundFX").IsChecked());
    // The setting is already off when the click would sound, so nothing is heard. On the way back
    // the click must come exactly once, though effects were still off when the tap began.
    EXPECT_TRUE(TakeClips().empty()) << "switching effects off is silent";

    Tap("SoundFX");
    EXPECT_TRUE(GVar::Config().SoundFX);
    EXPECT_TRUE(ShowsOn("SoundFX"));
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
}

TEST_F(ConfigSceneTest, MusicSwitchStopsAndRestartsTheMusicWithAClick) {
    // Makes sure there is music to stop; otherwise the check after the first tap would prove
    // nothing.
    ASSERT_TRUE(GVar::Sound().IsBGMPlaying());
    Tap("BGM");
    EXPECT_FALSE(GVar::Config().BGM);
    EXPECT_FALSE(GVar::Sound().IsBGMPlaying());
    EXPECT_FALSE(Check("BGM").IsChecked());
    // The click belongs to the effects, which are still on, so it is heard even as the music
    // stops.
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
    Tap("BGM");
    EXPECT_TRUE(GVar::Sound().IsBGMPlaying());
}

TEST_F(ConfigSceneTest, VibrationSwitchFlipsTheSettingWithAClickAndIsStoredOnLeaving) {
    Tap("Vibration");
    EXPECT_FALSE(GVar::Config().Vibration);
    EXPECT_FALSE(Check("Vibration").IsChecked());
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
    EXPECT_NE(t.platform.Prefs().GetInt("Vibration"), 0) << "not stored while on the screen";
    Tap("Back");
    t.Step();
    EXPECT_EQ(t.platform.Prefs().GetInt("Vibration"), 0);
    // Opening the screen again builds its widgets anew, so this checks the way from setting to
    // switch and not a leftover widget.
    Open(GameScenes::Config);
    EXPECT_FALSE(Check("Vibration").IsChecked()) << "the screen shows the stored setting";
}

TEST_F(ConfigSceneTest, SettingsAreStoredOnlyWhenLeavingByBackOrEscape) {
    // The two passes build on each other. Music starts on, so the first pass switches it off and
    // expects 0 to be stored; the second starts from that, switches it on and expects 1. Either
    // way the stored value differs from the live one until the screen is left.
    for (const bool byEscape : {false, true}) {
        Open(GameScenes::Config);
        Tap("BGM");
        const int expected = GVar::Config().BGM ? 1 : 0;
        EXPECT_NE(t.platform.Prefs().GetInt("BGM"), expected) << "not stored while on the screen";
        if (byEscape) {
            Escape();
        } else {
            Tap("Back");
        }
        t.Step();
        EXPECT_EQ(ActiveScene(), GameScenes::Menu);
        EXPECT_EQ(t.platform.Prefs().GetInt("BGM"), expected);
    }
}

TEST_F(ConfigSceneTest, ChoosingKoreanRelabelsTheSwitchesAtOnce) {
    // Entry 1 is Korean and entry 0 English. The labels are read without opening the screen again,
    // so they must change in place.
    FindComponent<Dropdown>("Language").Choose(1);
    EXPECT_EQ(GVar::Config().Language, "KOR");
    EXPECT_EQ(Label("BGM"), "배경음악");
    EXPECT_EQ(Label("SoundFX"), "효과음");
    EXPECT_EQ(Label("Vibration"), "진동");
    Tap("Back");
    EXPECT_EQ(t.platform.Prefs().GetString("Language"), "KOR");
}

// The tutorial, once closed with "do not show again", can be had again: its
// switch in the settings makes the next run open with it.
TEST_F(ConfigSceneTest, TheTutorialSwitchBringsADismissedTutorialBackToTheNextRun) {
    // Set before the screen opens, because the switch takes its state from the config at that
    // point.
    GVar::Config().ShowTutorial = false;
    Open(GameScenes::Config);
    EXPECT_EQ(Label("Tutorial"), GVar::Texts().Find("menu_tutorial"));
    EXPECT_FALSE(Check("Tutorial").IsChecked());
    Tap("Tutorial");
    EXPECT_TRUE(ShowsOn("Tutorial"));
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
    Tap("Back");
    t.Step();
    EXPECT_EQ(t.platform.Prefs().GetInt("ShowTutorial"), 1);

    // Registered before the play screen opens, so that the card templates are there when it is
    // built.
    CardTemplates::Register(t.resources);
    Open(GameScenes::Main);
    const Tutorial* tutorial = UIUtil::FindDialog<Tutorial>(t.world);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(UIUtil::IsVisible(*tutorial)) << "the next run opens with the tutorial";
}

// A step is 10 points within 0 to 100, and the button at a reached limit is disabled. The music is
// measured on the voice already playing, while the effect volume is measured on the click that the
// tap itself causes.
TEST_F(ConfigSceneTest, VolumeStepsStopAtTheEndsAndTheMusicFollowsAtOnce) {
    EXPECT_EQ(StepValue("BGM", "Volume"), "100%");
    EXPECT_FALSE(Usable(StepButton("BGM", "Volume", "More"))) << "already at full volume";
    // Taken at 100% as the base for the later comparison: three steps down give 70%, so the voice
    // must play at 0.7 times this value.
    const float full = MusicVolume();
    ASSERT_GT(full, 0.0f);
    for (int i = 0; i < 3; ++i) {
        Tap(StepButton("BGM", "Volume", "Less"));
    }
    EXPECT_EQ(GVar::Config().MusicVolume, 70);
    EXPECT_EQ(StepValue("BGM", "Volume"), "70%");
    EXPECT_FLOAT_EQ(MusicVolume(), full * 0.7f) << "the playing music takes the new volume";
    EXPECT_TRUE(Usable(StepButton("BGM", "Volume", "More")));

    // Ten taps bring 100 down to 0; the two extra ones must change nothing, neither going below
    // zero nor wrapping round.
    for (int i = 0; i < 12; ++i) {
        Tap(StepButton("SoundFX", "Volume", "Less"));
    }
    EXPECT_EQ(GVar::Config().SoundFXVolume, 0);
    EXPECT_FALSE(Usable(StepButton("SoundFX", "Volume", "Less")));
    Tap(StepButton("SoundFX", "Volume", "More"));
    ASSERT_FALSE(t.platform.Audio().Plays().empty());
    // One step up from 0 gives 10%, so the click must play at 0.1: the new volume has to be in
    // force before the click sounds.
    EXPECT_FLOAT_EQ(t.platform.Audio().Plays().back().volume, 0.1f) << "the click sounds at the new effect volume";

    Tap("Back");
    t.Step();
    EXPECT_EQ(t.platform.Prefs().GetInt("MusicVolume"), 70);
    EXPECT_EQ(t.platform.Prefs().GetInt("SoundFXVolume"), 10);
}

TEST_F(ConfigSceneTest, AnimationSpeedStepsThroughOneTwoAndFourTimesAndReducedMotionSwitches) {
    EXPECT_EQ(Label("AnimationSpeed"), "Animation speed");
    EXPECT_EQ(StepValue("AnimationSpeed", "Stepper"), "1\u00d7");
    EXPECT_FALSE(Usable(StepButton("AnimationSpeed", "Stepper", "Less")));
    // The speed goes from 1 to 2 to 4, and the third tap falls on a disabled button, so it stays
    // at 4.
    for (const int expected : {2, 4, 4}) {
        Tap(StepButton("AnimationSpeed", "Stepper", "More"));
        EXPECT_EQ(GVar::Config().AnimationSpeed, expected);
    }
    EXPECT_EQ(StepValue("AnimationSpeed", "Stepper"), "4\u00d7");
    EXPECT_FALSE(Usable(StepButton("AnimationSpeed", "Stepper", "More")));

    EXPECT_FALSE(Check("ReducedMotion").IsChecked());
    Tap("ReducedMotion");
    EXPECT_TRUE(ShowsOn("ReducedMotion"));
    Tap("Back");
    t.Step();
    EXPECT_EQ(t.platform.Prefs().GetInt("AnimationSpeed"), 4);
    EXPECT_EQ(t.platform.Prefs().GetInt("ReducedMotion"), 1);
}

}  // namespace
