/*
 * Checks the start-up of the persistent root object and the services it carries. Singleton::Init
 * sets up the configuration, the game data and the sound in that order, and stops at the tables if
 * they cannot be read. Later calls leave the existing root alone, and it goes away together with
 * its world. Many checks read the captured log, so the exact wording and order of its lines matter
 * here.
 */
#include "CoreFixture.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/PlayerAsset.h"
#include "core/Sound.h"
#include "data/DataLoader.h"

#include <algorithm>
#include <fstream>

namespace {

const std::string kRule(61, '-');

// Keeps only the rules, the title and the lines starting with "Init ", so the order of the steps
// can be compared without listing each table the loader names.
std::vector<std::string> WithoutLoaderLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const auto& line : lines) {
        if (line == kRule || line.rfind("Init ", 0) == 0 || line == "Singleton Initialize") {
            kept.push_back(line);
        }
    }
    return kept;
}

TEST_F(CoreFixture, OfflineStartLogsItsStepsInOrderAndEndsAfterSound) {
    Start();
    ASSERT_TRUE(Singleton::IsInitialized());
    EXPECT_EQ(WithoutLoaderLines(log.Lines()),
              (std::vector<std::string>{kRule, "Singleton Initialize", kRule, "Init Config", "Init GameData", "Init Sound"}));
    // The loader's own lines sit between "Init GameData" and "Init Sound".
    const auto gameData = std::find(log.Lines().begin(), log.Lines().end(), "Init GameData");
    // Both iterators come from separate Lines() calls, so comparing them relies on Lines()
    // returning a reference to one container. The searches below run between the two, so a loader
    // line outside that span fails the test.
    const auto sound = std::find(log.Lines().begin(), log.Lines().end(), "Init Sound");
    EXPECT_NE(std::find(gameData, sound, "Json/_Stages"), sound);
    EXPECT_NE(std::find(gameData, sound, "Valid Check Trash"), sound);
    EXPECT_EQ(log.Lines().back(), "Init Sound");
    EXPECT_EQ(t.platform.Orientation(), eScreenOrientation::Unknown);
    // The orientation is not set during Init but by the first step after it.
    t.Step();
    EXPECT_EQ(t.platform.Orientation(), eScreenOrientation::Portrait);
}

TEST_F(CoreFixture, LaterInitCallsCreateNothing) {
    Start();
    Singleton* first = Singleton::Get();
    // Counting the lines shows that repeated calls do not even log anything.
    const std::size_t lines = log.Lines().size();
    Singleton::Init();
    Singleton::Init();
    EXPECT_EQ(Singleton::Get(), first);
    EXPECT_EQ(log.Lines().size(), lines);
    EXPECT_EQ(t.world.Roots().size(), 1u);
    EXPECT_TRUE(first->Object().IsPersistent());
}

TEST(SingletonStoreTest, RootsBuiltInTurnOnOneStoreCarryTheStoresClipsAndPicture) {
    ResourceStore store(ResourceStore::DefaultRoot());
    // Pairs each clip name with a pointer to the matching member, so one loop can check all of
    // them. A new clip in Sound needs its own entry here to be covered.
    const std::vector<std::pair<std::string, AudioClipRef Sound::*>> clips{
        {"BGM", &Sound::BGM},         {"Attack", &Sound::Attack},     {"Boss", &Sound::Boss},
        {"Click", &Sound::Click},     {"Coin", &Sound::Coin},         {"Dash", &Sound::Dash},
        {"Dead", &Sound::Dead},       {"Door", &Sound::Door},         {"Eat", &Sound::Eat},
        {"Equip", &Sound::Equip},     {"Heal", &Sound::Heal},         {"Inventory", &Sound::Inventory},
        {"Miss", &Sound::Miss},       {"Move", &Sound::Move},         {"Poison", &Sound::Poison},
        {"Positive", &Sound::Positive}, {"ShieldBlock", &Sound::ShieldBlock}, {"Throw", &Sound::Throw},
        {"Up1", &Sound::Up1},         {"Win", &Sound::Win}};
    // One world after another on the store, each registering the templates as a session does.
    for (int session = 0; session < 2; ++session) {
        LogCapture log(false, false);
        HeadlessPlatform platform;
        // Created anew in each pass and destroyed at its end, which removes the root. The second
        // Init therefore really builds a new one, while the store and what it has loaded live on.
        World world(platform, store);
        CoreTemplates::Register(store);
        Singleton::Init();
        ASSERT_TRUE(Singleton::IsInitialized()) << "session " << session;
        const Sound& sound = *Singleton::Get()->Sound;
        for (const auto& [name, clip] : clips) {
            ASSERT_TRUE(sound.*clip) << name;
            // Compares the references themselves: the root must hold the clip the store hands out,
            // in the second session too.
            EXPECT_EQ(sound.*clip, store.LoadAudioClip("Sounds/" + name)) << name << ", session " << session;
        }
        EXPECT_EQ(Singleton::Get()->GameInstance->BossSpawnImage, store.LoadSprite("Sprites/UI/BossSpawn"));
    }
    EXPECT_FALSE(Singleton::IsInitialized());
}

TEST_F(CoreFixture, RootSurvivesSceneChanges) {
    t.world.RegisterScene("Menu", [](World& world) { world.CreateObject("Menu"); });
    Start();
    // Differs from the default of 1, so a root created again by the scene change would be noticed.
    GVar::Game().HeroID = 4;
    t.world.LoadScene("Menu");
    t.Step();
    EXPECT_TRUE(Singleton::IsInitialized());
    EXPECT_EQ(GVar::Game().HeroID, 4);
}

TEST_F(CoreFixture, OfflineStartReadsGoldAndUnlocksFromTheStore) {
    // Written before Start, because the root loads the player's assets while it starts.
    t.platform.Prefs().SetString("Asset_Gold", "5000000000");
    t.platform.Prefs().SetInt("unlock_character_3", 1);
    Start();
    EXPECT_EQ(GVar::PlayerAsset().GetGold(), 5000000000LL);
    EXPECT_TRUE(GVar::PlayerAsset().IsUnlockedCharacter(eHeroType::Girl));
    EXPECT_FALSE(GVar::PlayerAsset().IsUnlockedCharacter(eHeroType::Fatty));
}

TEST_F(CoreFixture, MusicStartsWithTheSettingOn) {
    Start();
    EXPECT_EQ(t.platform.Audio().PlayingLoops(), std::vector<std::string>{"Sounds/BGM"});
    EXPECT_FLOAT_EQ(t.platform.Audio().Plays().front().volume, 0.5f);
}

TEST_F(CoreFixture, BrokenContentEndsTheStartUpAtTheTables) {
    TempDir content;
    // Starts from a full copy of the shipped tables, so the one file overwritten below is the only
    // broken part.
    std::filesystem::copy(ResourceStore::DefaultRoot() / "Json", content.Path() / "Json",
                          std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "Json" / "Skills.json") << "{ \"data\": [ oops";
    TestWorld broken(content.Path());
    CoreTemplates::Register(broken.resources);
    LogCapture brokenLog;
    // The fixture's own Start is not called in this test, so this is the first Init and it builds
    // the root from the broken content.
    Singleton::Init();
    ASSERT_TRUE(Singleton::IsInitialized());
    // A table error stops the sequence before sound, so no music plays either.
    EXPECT_FALSE(brokenLog.Contains("Init Sound"));
    EXPECT_TRUE(broken.platform.Audio().Plays().empty());
    // Only the start of the line is compared, since the rest is the parser's own message.
    const bool named = std::any_of(brokenLog.Lines().begin(), brokenLog.Lines().end(), [](const std::string& line) {
        return line.rfind("- Json Json/Skills error : ", 0) == 0;
    });
    EXPECT_TRUE(named);
    // The root stays: the start-up is not repeated by the next screen.
    const std::size_t lines = brokenLog.Lines().size();
    Singleton::Init();
    EXPECT_EQ(brokenLog.Lines().size(), lines);
}

TEST_F(CoreFixture, NewerBuildInTheDatabaseAsksForAnUpdate) {
    Start();
    Singleton& root = *Singleton::Get();
    struct Case {
        std::string versionName;
        int latest;
        bool needUpdate;
    };
    // For 1.0.7 the last part counts: 8 is newer than 7 and asks for an update, while 7, 3 and -1
    // do not. Names that do not have three numeric parts never ask, not even against 200.
    const Case cases[] = {
        {"1.0.7", 8, true}, {"1.0.7", 7, false}, {"1.0.7", 3, false}, {"1.0.7", -1, false},
        {"107", 200, false}, {"1.0.x", 200, false}, {"1.0.", 200, false},
    };
    for (const Case& c : cases) {
        // The flag is only ever raised by the call below, so it is reset here to keep one case
        // from deciding the next.
        root.NeedUpdate = false;
        t.platform.SetVersionName(c.versionName);
        log.Clear();
        root.OnCloudGameVersion(c.latest);
        EXPECT_EQ(root.NeedUpdate, c.needUpdate) << c.versionName << " vs " << c.latest;
        // The line is logged in each case, even when the version name cannot be read.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"Latest game version is " + std::to_string(c.latest)});
    }
    // Once set, it stays set.
    t.platform.SetVersionName("1.0.7");
    root.OnCloudGameVersion(8);
    // An older number arriving later must not take back the request.
    root.OnCloudGameVersion(1);
    EXPECT_TRUE(root.NeedUpdate);
}

TEST_F(CoreFixture, OnlyTheFourByFourModeHasABoard) {
    Start();
    GameInstance& game = GVar::Game();
    EXPECT_EQ(game.GameType, eGameType::Single4x4);
    EXPECT_EQ(game.HeroID, 1);
    EXPECT_EQ(game.GetGameCellCount(), 16);
    // Modes without a board report 0 by 0 cells, so code that divides by the size or indexes cells
    // has to check the count first.
    for (eGameType type : {eGameType::None, eGameType::Single3x3, eGameType::Single5x5}) {
        game.GameType = type;
        EXPECT_EQ(game.GetGameCellSize().row, 0);
        EXPECT_EQ(game.GetGameCellSize().col, 0);
        EXPECT_EQ(game.GetGameCellCount(), 0);
    }
    EXPECT_EQ(GameInstance::InventorySlotCount, 3);
}

TEST(GVarTest, InternetFollowsThePlatformsReachability) {
    // A bare world is enough: the reachability is asked from the platform each time, and no root
    // has to be started.
    TestWorld t;
    EXPECT_FALSE(GVar::internet());
    t.platform.SetReachability(eNetworkReachability::ViaCarrierDataNetwork);
    EXPECT_TRUE(GVar::internet());
    t.platform.SetReachability(eNetworkReachability::ViaLocalAreaNetwork);
    EXPECT_TRUE(GVar::internet());
}

}  // namespace
