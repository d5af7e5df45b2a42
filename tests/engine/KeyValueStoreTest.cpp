#include "support/TestWorld.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::filesystem::path StoreFile(const TempDir& dir) { return dir.Path() / "player.sqlite"; }

TEST(KeyValueStoreTest, ValuesSurviveReopening) {
    TempDir dir;
    {
        KeyValueStore store(StoreFile(dir));
        store.SetInt("BGM", 0);
        store.SetString("Language", "KOR");
        store.SetString("Asset_Gold", "5000000000");
    }
    KeyValueStore store(StoreFile(dir));
    EXPECT_TRUE(store.HasKey("BGM"));
    EXPECT_EQ(store.GetInt("BGM"), 0);
    EXPECT_EQ(store.GetString("Language"), "KOR");
    EXPECT_FALSE(store.HasKey("First"));
    EXPECT_EQ(store.GetString("Missing", "ENG"), "ENG");
    // A key holds one kind of value: an integer read of a string key finds nothing.
    EXPECT_FALSE(store.GetInt("Language").has_value());
    store.DeleteKey("BGM");
    EXPECT_FALSE(store.HasKey("BGM"));
}

TEST(KeyValueStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreUsed) {
    TempDir dir;
    {
        std::ofstream garbage(StoreFile(dir));
        garbage << "this is not a database, just some settings someone typed";
    }
    LogCapture log;
    KeyValueStore store(StoreFile(dir));
    EXPECT_FALSE(store.InMemory());
    EXPECT_FALSE(store.HasKey("First"));
    store.SetInt("First", 0);
    EXPECT_EQ(store.GetInt("First"), 0);

    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().find("player.sqlite.unreadable-") == 0) {
            ++asideFiles;
            std::ifstream kept(entry.path());
            std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text.rfind("this is not a database", 0), 0u) << "the old bytes are kept";
        }
    }
    EXPECT_EQ(asideFiles, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("moved aside"), std::string::npos);
}

TEST(KeyValueStoreTest, BatchWritesLandTogether) {
    TempDir dir;
    KeyValueStore store(StoreFile(dir));
    {
        KeyValueStore::Batch batch(store);
        store.SetInt("First", 0);
        store.SetString("Language", "KOR");
        // Another connection sees nothing until the batch commits.
        KeyValueStore other(StoreFile(dir));
        EXPECT_FALSE(other.HasKey("First"));
    }
    KeyValueStore reopened(StoreFile(dir));
    EXPECT_EQ(reopened.GetInt("First"), 0);
    EXPECT_EQ(reopened.GetString("Language"), "KOR");
}

// The reads and writes reuse their statements: nothing bound or read for one
// call may show in the next.
TEST(KeyValueStoreTest, EachCallSeesOnlyItsOwnValues) {
    TempDir dir;
    KeyValueStore store(StoreFile(dir));
    store.SetString("Language", "KOR");
    store.SetInt("BGM", 1);
    EXPECT_FALSE(store.GetString("BGM").has_value()) << "an integer write keeps no text from the write before";
    store.SetInt("Language", 7);
    EXPECT_FALSE(store.GetString("Language").has_value()) << "a key rewritten as an integer loses its text";
    store.SetString("BGM", "on");
    EXPECT_FALSE(store.GetInt("BGM").has_value()) << "a key rewritten as text loses its integer";
    EXPECT_EQ(store.GetString("BGM"), "on");
    EXPECT_EQ(store.GetInt("Language"), 7);
    // An empty text is a value, and a missing key after a found one is still missing.
    store.SetString("ShareLink", "");
    EXPECT_EQ(store.GetString("ShareLink"), "");
    EXPECT_EQ(store.GetString("Missing", "ENG"), "ENG");
    EXPECT_EQ(store.GetInt("Missing", 3), 3);
    store.DeleteKey("BGM");
    EXPECT_FALSE(store.HasKey("BGM"));
    EXPECT_TRUE(store.HasKey("Language"));
}

// A finished read leaves no lock on the file: another connection writes at once.
TEST(KeyValueStoreTest, ReadsLeaveTheFileFreeForOtherWriters) {
    TempDir dir;
    KeyValueStore store(StoreFile(dir));
    store.SetInt("First", 1);
    store.SetString("Language", "KOR");
    EXPECT_TRUE(store.HasKey("First"));
    EXPECT_EQ(store.GetInt("First"), 1);
    EXPECT_EQ(store.GetString("Language"), "KOR");

    LogCapture log;
    KeyValueStore other(StoreFile(dir));
    other.SetInt("First", 0);
    other.SetString("Language", "JPN");
    EXPECT_TRUE(log.Lines().empty()) << "the writes were not kept waiting";
    EXPECT_EQ(store.GetInt("First"), 0);
    EXPECT_EQ(store.GetString("Language"), "JPN");
}

TEST(KeyValueStoreTest, ClearedStoreReadsAsANewOne) {
    TempDir dir;
    {
        KeyValueStore store(StoreFile(dir));
        store.SetInt("First", 0);
        store.SetString("Language", "KOR");
        store.Clear();
        EXPECT_FALSE(store.HasKey("First"));
        EXPECT_FALSE(store.GetString("Language").has_value());
        store.SetInt("BGM", 0);
        EXPECT_EQ(store.GetInt("BGM"), 0);
    }
    KeyValueStore reopened(StoreFile(dir));
    EXPECT_FALSE(reopened.HasKey("Language"));
    EXPECT_EQ(reopened.GetInt("BGM"), 0);
}

// An in-memory store answers its empty reads without a query; every way of
// filling and emptying it must still show in what it reads.
TEST(KeyValueStoreTest, InMemoryStoreTracksWhetherItIsEmpty) {
    KeyValueStore store(":memory:");
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_FALSE(store.HasKey("Gold"));
    EXPECT_EQ(store.GetInt("Gold", 7), 7);

    store.SetInt("Gold", 12);
    EXPECT_FALSE(store.IsEmpty());
    EXPECT_EQ(store.GetInt("Gold"), 12);
    store.DeleteKey("Gold");
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_FALSE(store.HasKey("Gold"));

    {
        KeyValueStore::Batch batch(store);
        store.SetString("Language", "KOR");
    }
    EXPECT_EQ(store.GetString("Language"), "KOR");
    store.Clear();
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_FALSE(store.GetString("Language").has_value());
    store.SetString("Language", "JPN");
    EXPECT_EQ(store.GetString("Language", "ENG"), "JPN");
}

// A file can be written by another connection at any time: an empty file
// store must look again rather than remember that it was empty.
TEST(KeyValueStoreTest, EmptyFileStoreSeesAnotherConnectionsWrites) {
    TempDir dir;
    KeyValueStore store(StoreFile(dir));
    EXPECT_TRUE(store.IsEmpty());
    store.Clear();
    KeyValueStore other(StoreFile(dir));
    other.SetInt("Gold", 3);
    EXPECT_FALSE(store.IsEmpty());
    EXPECT_EQ(store.GetInt("Gold"), 3);
}

}  // namespace

namespace {

// A process killed in the middle of its saves leaves a readable store whose
// values all come from one whole save.
TEST(KeyValueStoreTest, KilledWriterLeavesWholeSaves) {
    TempDir dir;
    const auto file = StoreFile(dir);
    { KeyValueStore(file).SetInt("Saves", 0); }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(file);
        for (std::int64_t n = 1;; ++n) {
            KeyValueStore::Batch batch(store);
            store.SetString("Asset_Gold", std::to_string(n * 10));
            store.SetInt("Saves", n);
        }
    }
    // Let it save for a while, then kill it wherever it is.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(log.Lines().empty()) << "the store is still readable";
    const auto saves = store.GetInt("Saves");
    ASSERT_TRUE(saves.has_value());
    EXPECT_GT(*saves, 0) << "the child got some saves done";
    EXPECT_EQ(store.GetString("Asset_Gold"), std::to_string(*saves * 10));
}

}  // namespace
