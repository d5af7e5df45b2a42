#include "support/TestWorld.h"

#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace {

// Headless platforms take their in-memory preferences from a pool; each must
// still start with a store of its own that holds nothing.
TEST(HeadlessPrefsTest, EveryPlatformStartsWithEmptyPreferences) {
    {
        HeadlessPlatform first;
        first.Prefs().SetInt("First", 0);
        first.Prefs().SetString("Language", "KOR");
    }
    HeadlessPlatform second;
    EXPECT_FALSE(second.Prefs().HasKey("First"));
    EXPECT_EQ(second.Prefs().GetString("Language", "ENG"), "ENG");

    HeadlessPlatform third;
    EXPECT_NE(&third.Prefs(), &second.Prefs()) << "live platforms never share a store";
    second.Prefs().SetInt("BGM", 0);
    EXPECT_FALSE(third.Prefs().HasKey("BGM"));
}

TEST(HeadlessPrefsTest, OpenedFileReplacesThePooledStore) {
    TempDir dir;
    const auto file = dir.Path() / "player.sqlite";
    {
        HeadlessPlatform platform;
        platform.Prefs().SetString("Language", "KOR");
        platform.OpenPrefs(file);
        EXPECT_EQ(platform.Prefs().File(), file);
        EXPECT_FALSE(platform.Prefs().HasKey("Language"));
        platform.Prefs().SetInt("BGM", 0);
    }
    // The file store was not pooled: its value is in the file, not in the next platform.
    HeadlessPlatform next;
    EXPECT_FALSE(next.Prefs().HasKey("BGM"));
    EXPECT_FALSE(next.Prefs().HasKey("Language"));
    EXPECT_EQ(KeyValueStore(file).GetInt("BGM"), 0);
}

}  // namespace
