/*
 * Checks which clips reach the platform's audio when the game asks for music or for effects. The
 * audio object keeps a list of plays, so a test starts the game, makes its requests and compares
 * the recorded names. Music is a loop governed by the BGM setting, while effects are one-shots
 * governed by SoundFX.
 */
#include "CoreFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Sound.h"

namespace {

TEST_F(CoreFixture, MusicOffAtStartStaysSilentUntilSwitchedOn) {
    t.platform.Prefs().SetInt("BGM", 0);
    Start();
    EXPECT_TRUE(t.platform.Audio().PlayingLoops().empty());
    GVar::Config().BGM = true;
    // The request after the flag is switched on must add one looping play at volume 0.5.
    GVar::Sound().PlayBGM();
    ASSERT_EQ(t.platform.Audio().Plays().size(), 1u);
    const auto& play = t.platform.Audio().Plays().front();
    EXPECT_EQ(play.clip, "Sounds/BGM");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
}

TEST_F(CoreFixture, MusicIsNotRestartedWhilePlayingAndStops) {
    Start();
    GVar::Sound().PlayBGM();
    GVar::Sound().PlayBGM();
    // The count covers Start and both requests, so asking for music while the loop is playing must
    // add nothing.
    EXPECT_EQ(t.platform.Audio().Plays().size(), 1u);
    GVar::Sound().StopBGM();
    EXPECT_TRUE(t.platform.Audio().PlayingLoops().empty());
    EXPECT_FALSE(GVar::Sound().IsBGMPlaying());
}

TEST_F(CoreFixture, EffectsObeyTheSettingExceptAForcedClick) {
    Start();
    Sound& sound = GVar::Sound();
    // Drops whatever Start recorded, so the lists compared below hold effects only.
    t.platform.Audio().ClearPlays();
    sound.PlayAttack();
    sound.PlayCoin();
    sound.PlayCoin();  // one-shots overlap; nothing is dropped
    sound.PlayClick(false);
    EXPECT_EQ(t.platform.Audio().ClipNames(),
              (std::vector<std::string>{"Sounds/Attack", "Sounds/Coin", "Sounds/Coin", "Sounds/Click"}));

    GVar::Config().SoundFX = false;
    t.platform.Audio().ClearPlays();
    sound.PlayAttack();
    sound.PlayWin();
    sound.PlayClick(false);
    // The argument true forces the click past the disabled setting, so just this one of the four
    // requests is recorded.
    sound.PlayClick(true);
    EXPECT_EQ(t.platform.Audio().ClipNames(), std::vector<std::string>{"Sounds/Click"});
}

TEST_F(CoreFixture, EveryCueHasItsOwnClip) {
    Start();
    Sound& sound = GVar::Sound();
    t.platform.Audio().ClearPlays();
    sound.PlayAttack(); sound.PlayBoss(); sound.PlayClick(false); sound.PlayCoin(); sound.PlayDash();
    sound.PlayDead(); sound.PlayDoor(); sound.PlayEat(); sound.PlayEquip(); sound.PlayHeal();
    sound.PlayInventory(); sound.PlayMiss(); sound.PlayMove(); sound.PlayPoison(); sound.PlayPositive();
    sound.PlayShieldBlock(); sound.PlayThrow(); sound.PlayUp1(); sound.PlayWin();
    // The comparison is by position, so this list must follow the order of the calls above.
    const std::vector<std::string> expected{
        "Sounds/Attack", "Sounds/Boss", "Sounds/Click", "Sounds/Coin", "Sounds/Dash", "Sounds/Dead",
        "Sounds/Door", "Sounds/Eat", "Sounds/Equip", "Sounds/Heal", "Sounds/Inventory", "Sounds/Miss",
        "Sounds/Move", "Sounds/Poison", "Sounds/Positive", "Sounds/ShieldBlock", "Sounds/Throw", "Sounds/Up1",
        "Sounds/Win"};
    EXPECT_EQ(t.platform.Audio().ClipNames(), expected);
}

}  // namespace
