#include "ScenesFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Sound.h"
#include "data/DataTextGroup.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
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
    EXPECT_TRUE(TakeClips().empty()) << "switching effects off is silent";

    Tap("SoundFX");
    EXPECT_TRUE(GVar::Config().SoundFX);
    EXPECT_TRUE(ShowsOn("SoundFX"));
    EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
}

TEST_F(ConfigSceneTest, MusicSwitchStopsAndRestartsTheMusicWithAClick) {
    ASSERT_TRUE(GVar::Sound().IsBGMPlaying());
    Tap("BGM");
    EXPECT_FALSE(GVar::Config().BGM);
    EXPECT_FALSE(GVar::Sound().IsBGMPlaying());
    EXPECT_FALSE(Check("BGM").IsChecked());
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
    Open(GameScenes::Config);
    EXPECT_FALSE(Check("Vibration").IsChecked()) << "the screen shows the stored setting";
}

TEST_F(ConfigSceneTest, SettingsAreStoredOnlyWhenLeavingByBackOrEscape) {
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

    CardTemplates::Register(t.resources);
    Open(GameScenes::Main);
    const Tutorial* tutorial = UIUtil::FindDialog<Tutorial>(t.world);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(UIUtil::IsVisible(*tutorial)) << "the next run opens with the tutorial";
}

}  // namespace
