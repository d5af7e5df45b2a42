/*
 * Checks when loads reuse tables that are already read. A DataTableShare acts by its lifetime
 * alone: the tests declare one and pass it to nobody. LoadIn runs each load in a world of its own
 * and returns its tables, so equal pointers mean reuse.
 */
#include "DataTestSupport.h"

#include "data/DataTableShare.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one load in a fresh world leaves: its tables and the lines it wrote.
struct LoadResult {
    bool loaded = false;
    // Shared ownership keeps the tables alive after their world is gone, so the pointers compared
    // later belong to living objects.
    std::shared_ptr<DataStageGroup> stages;
    std::shared_ptr<DataCardGroup> monsters;
    std::shared_ptr<DataTextGroup> texts;
    std::vector<std::string> lines;
};

LoadResult LoadIn(const std::filesystem::path& root, const std::string& language = "ENG") {
    // Declared before the world, so the capture covers its whole life.
    LogCapture log;
    LoaderWorld w(root);
    w.loader.SetLanguageSource([language] { return language; });
    LoadResult result;
    result.loaded = w.loader.Load();
    result.stages = w.loader.Stages;
    result.monsters = w.loader.Cards.Find(eCardType::Monster);
    result.texts = w.loader.Texts;
    result.lines = log.Lines();
    return result;
}

}  // namespace

TEST(DataTableShareTest, LoadsOfTheSameContentInAShareReuseTheFirstTablesAndLogTheSame) {
    const DataTableShare share;
    const LoadResult first = LoadIn(ContentFixture());
    const LoadResult second = LoadIn(ContentFixture());
    ASSERT_TRUE(first.loaded && second.loaded);
    EXPECT_EQ(second.stages, first.stages);
    EXPECT_EQ(second.monsters, first.monsters);
    // Reuse must not shorten the log: the second load writes the same lines.
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_FALSE(first.lines.empty());
}

TEST(DataTableShareTest, AnotherLanguageAnotherFolderOrNoShareReadsTheTablesAgain) {
    ContentCopy copy;
    // Outlives the share, so its tables can be compared with those of a later load.
    LoadResult shared;
    {
        const DataTableShare share;
        shared = LoadIn(ContentFixture());
        // The copy has the same content, so the folder itself counts in the match.
        EXPECT_NE(LoadIn(copy.Root()).stages, shared.stages);
        const LoadResult korean = LoadIn(ContentFixture(), "KOR");
        EXPECT_NE(korean.texts, shared.texts);
        EXPECT_EQ(korean.texts->Find("yes"), "네");
    }
    const LoadResult alone = LoadIn(ContentFixture());
    ASSERT_TRUE(alone.loaded);
    EXPECT_NE(alone.stages, shared.stages);
    EXPECT_EQ(alone.lines, shared.lines);
}

TEST(DataTableShareTest, AFailedLoadIsNotKept) {
    ContentCopy broken;
    broken.Remove("Monsters");
    const DataTableShare share;
    const LoadResult first = LoadIn(broken.Root());
    const LoadResult second = LoadIn(broken.Root());
    EXPECT_FALSE(first.loaded);
    EXPECT_FALSE(second.loaded);
    // The repeated load has to fail again and log the same lines, error included.
    EXPECT_EQ(second.lines, first.lines);
}
