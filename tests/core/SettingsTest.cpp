/*
 * Checks how settings and player assets behave in memory and how they travel to and from the
 * preference store. Most tests call Start(), which initialises the singletons, and then reach the
 * objects through GVar. Values that a load should see are put in the store beforehand. The test of
 * speeds and volumes goes around the singletons and loads GlobalConfig components of its own.
 */
#include "CoreFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/PlayerAsset.h"

namespace {

TEST_F(CoreFixture, FirstLaunchOnACleanStoreUsesTheDefaults) {
    Start();
    const GlobalConfig& config = GVar::Config();
    EXPECT_TRUE(config.First);
    EXPECT_TRUE(config.ShowTutorial);
    EXPECT_TRUE(config.BGM);
    EXPECT_TRUE(config.SoundFX);
    EXPECT_TRUE(config.Vibration);
    EXPECT_EQ(config.Language, "ENG");
    EXPECT_EQ(GVar::PlayerAsset().GetGold(), 0);
    EXPECT_FALSE(GVar::PlayerAsset().IsUnlockedCharacter(eHeroType::Fatty));
    EXPECT_FALSE(GVar::PlayerAsset().IsUnlockedCharacter(eHeroType::Girl));
}

TEST_F(CoreFixture, StoredSettingsAreReadBackAndUnknownLanguagesFallBack) {
    // The store is filled before Start() so that the values are there whenever the settings load.
    // ShowTutorial gets no stored value, so its default of true has to remain.
    KeyValueStore& store = t.platform.Prefs();
    store.SetInt("First", 0);
    store.SetInt("BGM", 0);
    store.SetInt("SoundFX", 2);  // anything above 0 reads as on
    store.SetInt("Vibration", 0);
    store.SetString("Language", "kor");
    Start();
    GlobalConfig& config = GVar::Config();
    EXPECT_FALSE(config.First);
    EXPECT_TRUE(config.ShowTutorial);
    EXPECT_FALSE(config.BGM);
    EXPECT_TRUE(config.SoundFX);
    EXPECT_FALSE(config.Vibration);
    // The stored code is compared exactly when loading, ignoring case when indexing.
    EXPECT_EQ(config.Language, "ENG");
    // Assigning the field bypasses the check made on load, so "kor" reaches the index lookup and
    // gives 1. The unknown "XYZ" gives 0.
    config.Language = "kor";
    EXPECT_EQ(config.GetLanguageIndex(), 1);
    config.Language = "XYZ";
    EXPECT_EQ(config.GetLanguageIndex(), 0);
}

TEST_F(CoreFixture, StoredSpeedsAndVolumesOutsideTheirStepsKeepTheDefaults) {
    struct Case {
        std::int64_t speed, music, effects;
        int expectedSpeed, expectedMusic, expectedEffects;
    };
    // Speeds 2 and 4 load as stored, while 3 and 0 give the default 1. Volumes 0, 40, 90 and 100
    // load, but 45 falls between two steps and -10, 110 and 1000 are out of range, so those give
    // 100.
    for (const Case& c : {Case{2, 40, 0, 2, 40, 0}, Case{4, 100, 90, 4, 100, 90}, Case{3, 45, -10, 1, 100, 100},
                          Case{0, 110, 1000, 1, 100, 100}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.music) + " " + std::to_string(c.effects));
        KeyValueStore& store = t.platform.Prefs();
        store.SetInt("AnimationSpeed", c.speed);
        store.SetInt("MusicVolume", c.music);
        store.SetInt("SoundFXVolume", c.effects);
        // A new component per case keeps earlier values out: on a shared one, the third row could
        // still hold the speed 4 of the second instead of the default 1.
        GlobalConfig& loaded = t.world.CreateObject("Config").AddComponent<GlobalConfig>();
        loaded.Load();
        EXPECT_EQ(loaded.AnimationSpeed, c.expectedSpeed);
        EXPECT_EQ(loaded.MusicVolume, c.expectedMusic);
        EXPECT_EQ(loaded.SoundFXVolume, c.expectedEffects);
    }
}

TEST_F(CoreFixture, SavedSettingsSurviveARestart) {
    TempDir data;
    t.platform.OpenPrefs(data.Path() / "player.sqlite");
    Start();
    GlobalConfig& config = GVar::Config();
    config.First = false;
    config.SoundFX = false;
    config.Vibration = false;
    config.Language = "KOR";
    config.Save();

    // The first store is still open here, so Save() must have made the values visible to a second
    // reader of the file by the time it returns.
    KeyValueStore reopened(data.Path() / "player.sqlite");
    EXPECT_EQ(reopened.GetInt("First"), 0);
    EXPECT_EQ(reopened.GetInt("ShowTutorial"), 1);
    EXPECT_EQ(reopened.GetInt("SoundFX"), 0);
    EXPECT_EQ(reopened.GetInt("Vibration"), 0);
    EXPECT_EQ(reopened.GetString("Language"), "KOR");
}

TEST_F(CoreFixture, GoldAndUnlocksFollowTheirRules) {
    Start();
    PlayerAsset& assets = GVar::PlayerAsset();
    // Paying is all or nothing: 99 cannot cover 100, so nothing is taken. At exactly 100 the
    // payment succeeds and leaves 0.
    assets.SetGold(99);
    EXPECT_FALSE(assets.SubGold(100));
    EXPECT_EQ(assets.GetGold(), 99);
    assets.AddGold(1);
    EXPECT_TRUE(assets.SubGold(100));
    EXPECT_EQ(assets.GetGold(), 0);

    // Unlocking Normal or Loner leaves them reading as locked, so a false answer for these two
    // does not mean that an unlock is still due.
    assets.UnlockCharacter(eHeroType::Normal);
    assets.UnlockCharacter(eHeroType::Loner);
    EXPECT_FALSE(assets.IsUnlockedCharacter(eHeroType::Normal));
    EXPECT_FALSE(assets.IsUnlockedCharacter(eHeroType::Loner));
    assets.UnlockCharacter(eHeroType::Fatty);
    EXPECT_TRUE(assets.IsUnlockedCharacter(eHeroType::Fatty));
    EXPECT_FALSE(assets.IsUnlockedCharacter(eHeroType::Girl));
}

TEST_F(CoreFixture, LocalAssetsRoundTripThroughTheStore) {
    Start();
    PlayerAsset& assets = GVar::PlayerAsset();
    // Five billion does not fit in 32 bits, so narrowing the amount anywhere on the way would show
    // up here.
    assets.SetGold(5000000000LL);
    assets.UnlockCharacter(eHeroType::Girl);
    assets.SaveLocal();
    EXPECT_EQ(t.platform.Prefs().GetString("Asset_Gold"), "5000000000");
    EXPECT_EQ(t.platform.Prefs().GetInt("unlock_character_2"), 0);
    EXPECT_EQ(t.platform.Prefs().GetInt("unlock_character_3"), 1);

    assets.SetGold(0);
    assets.LoadLocal();
    EXPECT_EQ(assets.GetGold(), 5000000000LL);

    // Text with trailing letters, text without digits and a number too large for 64 bits all load
    // as 0. Setting 7 first proves that a failed read overwrites the balance instead of keeping
    // it.
    for (const char* bad : {"", "12abc", "lots", "99999999999999999999"}) {
        t.platform.Prefs().SetString("Asset_Gold", bad);
        assets.SetGold(7);
        assets.LoadLocalGold();
        EXPECT_EQ(assets.GetGold(), 0) << '"' << bad << '"';
    }
    // A missing unlock key leaves the flag as it is.
    t.platform.Prefs().DeleteKey("unlock_character_3");
    assets.LoadLocalCharacters();
    EXPECT_TRUE(assets.IsUnlockedCharacter(eHeroType::Girl));
}

}  // namespace
