/*
 * Puts the stores that OpenStore opens through the same checks, reaching them through IStore
 * alone. A test parameter names a kind of database; SetUp turns it into a fresh database, keeps
 * its URL and opens the store on it. Tests that care about what lasts close that store and open
 * the URL again, and one rewrites the tables in between through ExecOn. The OpenStoreTest cases at
 * the end need no parameter: they cover refused URLs, file modes and a SQLite file that cannot be
 * written.
 */
#include "server/OpenStore.h"
#include "server/StoreUrls.h"
#include "TestDatabase.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

using Children = std::vector<std::pair<std::string, std::string>>;

// Runs `sql` on the database behind a store URL, as another program would.
void ExecOn(const std::string& url, const std::string& sql) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (url.starts_with(kSqlite)) {
        sqlite3* db = nullptr;
        // Cutting off the prefix leaves the path, so "sqlite:/tmp/x" opens "/tmp/x". A failed
        // ASSERT returns from this helper but does not stop the test that called it.
        ASSERT_EQ(sqlite3_open(url.substr(kSqlite.size()).c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // SQLite leaves `error` null on success, and streaming a null char pointer must be
        // avoided. Freeing null below does nothing.
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return;
    }
    pqxx::connection connection(url);
    // A nontransaction needs no commit call. An ordinary pqxx transaction left without one would
    // roll the change back when it is destroyed.
    pqxx::nontransaction tx(connection);
    tx.exec(sql);
}

// The same behaviour on every store: the suite runs once per URL of StoreUrls.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // "sqlite" is a marker and not a URL, because the file's path depends on `dir`, which
        // exists only once the test object does.
        if (GetParam() == "sqlite") {
            url = StoreUrls(dir.Path()).front();
        } else {
            // A database of its own, so that tests running side by side do not see each other's rows.
            database = std::make_unique<TestDatabase>(TestDatabase::eKind::Postgres);
            url = database->Url();
        }
        store = OpenStore(url);
    }

    // Records are compared as text, so the key order here matters. Score("a", 1) gives
    // {"unique_id":"a","display_name":"p","score":1,"character_type":1}. The uid is pasted in
    // without escaping and must hold no quotes or backslashes.
    static std::string Score(const std::string& uid, std::int64_t score) {
        return R"({"unique_id":")" + uid + R"(","display_name":"p","score":)" + std::to_string(score) +
               R"(,"character_type":1})";
    }

    // Members are destroyed in reverse order: the store closes first, then its database goes, then
    // the folder. PostgreSQL refuses a plain DROP DATABASE while a connection is still open, so
    // keep `store` last.
    TempDir dir;
    std::unique_ptr<TestDatabase> database;
    std::string url;
    std::unique_ptr<IStore> store;
};

TEST_P(StoreTest, NodesAreReadAsWrittenAndReplacedWhole) {
    EXPECT_EQ(store->ReadNode("users/u1"), std::nullopt);
    store->WriteNode("users/u1", R"({"display_name":"a","gold":5,"unlock_character_3":false})");
    store->WriteNode("users/u1", R"({"display_name":"b","gold":7,"unlock_character_3":true})");
    EXPECT_EQ(store->ReadNode("users/u1"), R"({"display_name":"b","gold":7,"unlock_character_3":true})");
    store->WriteNode("version", "7");
    EXPECT_EQ(store->ReadNode("version"), "7");
    // The key is the last part of the path, and two writes to one path leave one entry. "version"
    // lies outside "users" and is not listed.
    EXPECT_EQ(store->Children("users", 10),
              (Children{{"u1", R"({"display_name":"b","gold":7,"unlock_character_3":true})"}}));
}

TEST_P(StoreTest, TheScoresQueryKeepsTheHighestInAscendingOrder) {
    EXPECT_TRUE(store->ScoresByScore(30).empty());
    // 31 players; "b" and "c" tie below all others, and a rewrite moves "a" from the bottom to the top.
    for (int i = 0; i < 28; ++i) {
        // Gives p0 to p27 the scores 100 to 127, all above the tie at 50.
        store->WriteNode("scores/p" + std::to_string(i), Score("p" + std::to_string(i), 100 + i));
    }
    store->WriteNode("scores/a", Score("a", 1));
    store->WriteNode("scores/c", Score("c", 50));
    store->WriteNode("scores/b", Score("b", 50));
    store->WriteNode("scores/a", Score("a", 1000));

    // The limit cuts from the low end but the answer still runs upwards. Of 31 records one must
    // go: "b" and "c" tie at 50 and "b" sorts first by key, so "b" is dropped and "c" leads.
    const Children top = store->ScoresByScore(30);
    ASSERT_EQ(top.size(), 30u);
    EXPECT_EQ(top[0], (std::pair<std::string, std::string>{"c", Score("c", 50)}));
    EXPECT_EQ(top[1].first, "p0");
    EXPECT_EQ(top.back(), (std::pair<std::string, std::string>{"a", Score("a", 1000)}));
    // The two highest are p27 with 127 and "a" with 1000, so the lower of them, p27, comes first.
    const Children two = store->ScoresByScore(2);
    EXPECT_EQ(two.front().first, "p27");
    EXPECT_EQ(store->ScoresByScore(100).front().first, "b");
}

TEST_P(StoreTest, AccountsHaveUniqueNames) {
    EXPECT_TRUE(store->CreateAccount({"u1", "ann", "hash1"}));
    EXPECT_FALSE(store->CreateAccount({"u2", "ann", "hash2"}));
    EXPECT_EQ(store->FindAccountByName("ann")->uid, "u1");
    EXPECT_EQ(store->FindAccountByUid("u1")->passwordHash, "hash1");
    // The refused account must leave nothing behind, not even under its own unused uid.
    EXPECT_FALSE(store->FindAccountByUid("u2"));
    EXPECT_FALSE(store->FindAccountByName("Ann"));
}

TEST_P(StoreTest, ARefreshTokenIsTakenOnceAndNotAfterItExpires) {
    store->AddRefreshToken("h1", "u1", 1000);
    store->AddRefreshToken("h2", "u1", 1000);
    // The second argument is the current time. A token that expires at 1000 is still good at 999
    // and is refused at exactly 1000, as "h2" shows below.
    EXPECT_EQ(store->TakeRefreshToken("h1", 999), "u1");
    EXPECT_EQ(store->TakeRefreshToken("h1", 999), std::nullopt);
    EXPECT_EQ(store->TakeRefreshToken("h2", 1000), std::nullopt);
    EXPECT_EQ(store->TakeRefreshToken("nope", 0), std::nullopt);

    // Many threads race for one token: exactly one wins.
    store->AddRefreshToken("h3", "u3", 1000);
    std::atomic<int> winners = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] { winners += store->TakeRefreshToken("h3", 0).has_value(); });
    }
    // The count is final only after the joins, and destroying a thread that is still joinable
    // would end the whole program.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(winners, 1);
}

TEST_P(StoreTest, AchievementsKeepTheHighestPercentPerPlayer) {
    store->ReportAchievement("u1", "first_step", 40);
    store->ReportAchievement("u1", "first_step", 100);
    store->ReportAchievement("u1", "first_step", 10);
    store->ReportAchievement("u2", "vip", 5);
    EXPECT_EQ(store->Achievements("u1"), (std::map<std::string, double>{{"first_step", 100}}));
    EXPECT_EQ(store->Achievements("u3"), (std::map<std::string, double>{}));
}

TEST_P(StoreTest, EventsAndRunsAreKept) {
    // The second event has neither a player nor a parameter; both must be storable. Its time, 6,
    // is later than 5, so it is read back first.
    store->AddEvents({{"u1", "run_end", std::make_pair("score", "12"), 5}, {"", "launch", std::nullopt, 6}});
    const auto events = store->RecentEvents(10);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "launch");
    EXPECT_FALSE(events[0].param);
    EXPECT_EQ(events[1].param, std::make_pair(std::string("score"), std::string("12")));

    EXPECT_FALSE(store->FindRunId("u1", 120, 2));
    EXPECT_TRUE(store->AddRun({"r1", "u1", 120, 2, "abc", 1, "t1", "l1"}));
    EXPECT_TRUE(store->FindRunId("u1", 120, 2));
    // A run is found by player, score and hero together; a difference in just the hero or the
    // player finds nothing.
    EXPECT_FALSE(store->FindRunId("u1", 120, 1));
    EXPECT_FALSE(store->FindRunId("u2", 120, 2));
}

TEST_P(StoreTest, EachTicketAndEachLogCountsOnce) {
    ASSERT_TRUE(store->AddRun({"r1", "u1", 10, 1, "c", 1, "ticket-1", "log-1"}));
    // The same ticket with another log, another ticket with the same log: neither is kept.
    EXPECT_FALSE(store->AddRun({"r2", "u1", 99, 1, "c", 1, "ticket-1", "log-2"}));
    EXPECT_FALSE(store->AddRun({"r3", "u2", 99, 1, "c", 1, "ticket-2", "log-1"}));
    // Score 99 was used by the refused runs alone, so finding it would mean that a refusal had
    // still left a row.
    EXPECT_FALSE(store->FindRunId("u1", 99, 1));
    EXPECT_FALSE(store->FindRunId("u2", 99, 1));
    // Runs kept by tools without tickets do not collide with each other.
    EXPECT_TRUE(store->AddRun({"r4", "u3", 5, 1, "c", 1, "", ""}));
    EXPECT_TRUE(store->AddRun({"r5", "u3", 6, 1, "c", 1, "", ""}));

    // Many posts of one ticket at once: exactly one is kept.
    std::atomic<int> kept = 0;
    std::vector<std::thread> posters;
    for (int i = 0; i < 8; ++i) {
        // `i` is captured by value because the loop goes on changing it. Run ids and log keys
        // differ between posts, such as "log-race-3", which leaves the ticket as the one thing
        // they can collide on.
        posters.emplace_back([&, i] {
            const std::string n = std::to_string(i);
            kept += store->AddRun({"race-" + n, "u4", 7, 1, "c", 1, "ticket-race", "log-race-" + n}) ? 1 : 0;
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(kept, 1);
}

TEST_P(StoreTest, AStoreFromBeforeRunTicketsOpensAndKeepsItsRuns) {
    // Close the store first, so that its own connection is not in use while its tables are
    // dropped.
    store.reset();
    // The runs table as it was before tickets, with one verified run in it.
    ExecOn(url,
           "DROP TABLE runs; DROP TABLE store_check;"
           "CREATE TABLE runs (run_id TEXT PRIMARY KEY, uid TEXT NOT NULL, score BIGINT NOT NULL,"
           " hero INTEGER NOT NULL, content TEXT NOT NULL, created_at BIGINT NOT NULL);"
           "INSERT INTO runs VALUES ('old', 'u1', 50, 1, 'c', 1);");
    // Opening has to bring the six-column table up to what AddRun needs below while keeping the
    // row already in it.
    store = OpenStore(url);
    EXPECT_EQ(store->FindRunId("u1", 50, 1), "old");
    // The old run has no log to watch and no day.
    EXPECT_EQ(store->FindPublicRun("old"), std::nullopt);
    EXPECT_TRUE(store->AddRun({"new", "u1", 60, 1, "c", 2, "ticket-1", "log-1", R"({"seed":1})", 9, "2027-01-04"}));
    // The same ticket with another log is refused, so the once-per-ticket rule also holds on a
    // table that was upgraded.
    EXPECT_FALSE(store->AddRun({"again", "u1", 60, 1, "c", 2, "ticket-1", "log-2"}));
    // Opening it once more changes nothing.
    store = OpenStore(url);
    EXPECT_EQ(store->FindRunId("u1", 60, 1), "new");
    const auto watched = store->FindPublicRun("new");
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->run.log, R"({"seed":1})");
    EXPECT_EQ(watched->run.turn, 9);
    EXPECT_EQ(store->DailyTop("2027-01-04", 10).size(), 1u);
}

TEST_P(StoreTest, ARunIsReadBackWithItsLogAndItsPlayersShownName) {
    ASSERT_TRUE(store->AddRun({"r1", "u1", 120, 2, "c", 1800000000, "t1", "l1", R"({"commands":[]})", 33, ""}));
    ASSERT_TRUE(store->AddRun({"r2", "u2", 80, 1, "c", 1800000001, "t2", "l2", R"({"x":1})", 20, "2027-01-04"}));
    // Tools keep runs without logs: they rank a score but cannot be watched.
    ASSERT_TRUE(store->AddRun({"r0", "u1", 120, 2, "c", 1700000000, "", ""}));
    // "r0" matches "r1" in player, score and hero and has the earlier time, so picking the oldest
    // run would give "r0".
    EXPECT_EQ(store->FindRunId("u1", 120, 2), "r1") << "a watchable run goes first";
    EXPECT_EQ(store->FindPublicRun("r0"), std::nullopt);
    EXPECT_EQ(store->FindPublicRun("nothing"), std::nullopt);

    const auto first = store->FindPublicRun("r1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->run.uid, "u1");
    EXPECT_EQ(first->run.score, 120);
    EXPECT_EQ(first->run.hero, 2);
    EXPECT_EQ(first->run.createdAt, 1800000000);
    EXPECT_EQ(first->run.turn, 33);
    EXPECT_EQ(first->run.daily, "");
    EXPECT_EQ(first->run.log, R"({"commands":[]})");
    // With no score record and no account yet, the name is empty and the run is still found.
    EXPECT_EQ(first->displayName, "");
    // The score record's name, else the account's.
    ASSERT_TRUE(store->CreateAccount({"u1", "Ann", "hash"}));
    EXPECT_EQ(store->FindPublicRun("r1")->displayName, "Ann");
    store->WriteNode("scores/u1", R"({"unique_id":"u1","display_name":"Annie","score":120,"character_type":2})");
    EXPECT_EQ(store->FindPublicRun("r1")->displayName, "Annie");
    // This player has no account, so an empty name in the record leaves the shown name empty.
    store->WriteNode("scores/u2", R"({"unique_id":"u2","display_name":"","score":80,"character_type":1})");
    EXPECT_EQ(store->FindPublicRun("r2")->displayName, "");
}

TEST_P(StoreTest, ADailyRankingIsBestFirstWithTiesToTheEarlierRun) {
    const std::string day = "2027-01-04";
    struct Entry {
        const char* runId;
        const char* uid;
        std::int64_t score;
        std::int64_t createdAt;
        const char* daily;
    };
    // "e" and "f" have the highest scores but belong to another day or to none, so they would top
    // the list if the day were ignored. "c" beats "a" and "d" at 50 points by its earlier time,
    // while "a" and "d" tie on both.
    const Entry entries[] = {
        {"a", "late", 50, 30, "2027-01-04"},  {"b", "best", 70, 20, "2027-01-04"},
        {"c", "early", 50, 10, "2027-01-04"}, {"d", "sametime", 50, 30, "2027-01-04"},
        {"e", "other", 90, 5, "2027-01-05"},  {"f", "plain", 95, 5, ""},
    };
    for (const Entry& e : entries) {
        // Tickets and logs are built from the run id, as "ta" and "la", because a repeated one
        // would make AddRun refuse the run.
        ASSERT_TRUE(store->AddRun({e.runId, e.uid, e.score, 1, "c", e.createdAt, std::string("t") + e.runId,
                                   std::string("l") + e.runId, "{}", 1, e.daily}));
    }
    std::vector<std::string> order;
    for (const PublicRun& entry : store->DailyTop(day, 10)) {
        order.push_back(entry.run.runId);
        EXPECT_EQ(entry.run.daily, day);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_EQ(store->DailyTop(day, 2).size(), 2u);
    EXPECT_TRUE(store->DailyTop("2027-01-06", 10).empty());

    const struct {
        const char* uid;
        std::int64_t rank;
    } standings[] = {{"best", 1}, {"early", 2}, {"late", 3}, {"sametime", 4}};
    // Ranks start at 1 and must agree with the places in DailyTop, including for "late" and
    // "sametime", which tie on score and time. Both queries therefore have to break that tie the
    // same way.
    for (const auto& s : standings) {
        const auto standing = store->DailyStandingOf(s.uid, day);
        ASSERT_TRUE(standing) << s.uid;
        EXPECT_EQ(standing->rank, s.rank) << s.uid;
    }
    EXPECT_EQ(store->DailyStandingOf("other", day), std::nullopt);
    EXPECT_EQ(store->DailyStandingOf("plain", day), std::nullopt);
}

TEST_P(StoreTest, ADailyAttemptIsTakenOnceEvenByRacingCalls) {
    EXPECT_FALSE(store->HasDailyAttempt("u1", "2027-01-04"));
    EXPECT_TRUE(store->TakeDailyAttempt("u1", "2027-01-04"));
    EXPECT_FALSE(store->TakeDailyAttempt("u1", "2027-01-04"));
    EXPECT_TRUE(store->HasDailyAttempt("u1", "2027-01-04"));
    EXPECT_FALSE(store->HasDailyAttempt("u1", "2027-01-05"));
    EXPECT_FALSE(store->HasDailyAttempt("u2", "2027-01-04"));
    // An attempt belongs to a player and a day, so the next day gives the same player a new one.
    EXPECT_TRUE(store->TakeDailyAttempt("u1", "2027-01-05"));

    std::atomic<int> taken = 0;
    std::vector<std::thread> racers;
    for (int i = 0; i < 8; ++i) {
        racers.emplace_back([&] { taken += store->TakeDailyAttempt("u3", "2027-01-04") ? 1 : 0; });
    }
    for (std::thread& racer : racers) {
        racer.join();
    }
    EXPECT_EQ(taken, 1);
}

TEST_P(StoreTest, WritesAreSeenByAStoreOpenedLater) {
    store->WriteNode("scores/u1", Score("u1", 9));
    // Closing first makes the read below depend on what was stored and not on anything the open
    // store holds.
    store.reset();
    EXPECT_EQ(OpenStore(url)->ReadNode("scores/u1"), Score("u1", 9));
}

// This runs before a test has its folder, so the SQLite URL made from "/unused" is skipped and the
// marker that SetUp understands stands in for it. StoreUrls must return at least one entry, or
// begin() + 1 would pass the end.
std::vector<std::string> Kinds() {
    std::vector<std::string> kinds = {"sqlite"};
    const auto urls = StoreUrls("/unused");
    kinds.insert(kinds.end(), urls.begin() + 1, urls.end());
    return kinds;
}

// GoogleTest needs unique test names, so the index is added to the kind: a PostgreSQL store in
// second place becomes "postgresql1".
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return StoreKind(info.param) + std::to_string(info.index); });

TEST(OpenStoreTest, RefusesUnknownUrlsAndUnusableFiles) {
    TempDir dir;
    EXPECT_THROW(OpenStore("mysql://x"), std::runtime_error);
    EXPECT_THROW(OpenStore("sqlite:"), std::runtime_error);
    // A missing parent folder is an error; opening does not create it.
    EXPECT_THROW(OpenStore("sqlite:" + (dir.Path() / "missing" / "x.sqlite").string()), std::runtime_error);
    std::filesystem::create_directory(dir.Path() / "folder");
    EXPECT_THROW(OpenStore("sqlite:" + (dir.Path() / "folder").string()), std::runtime_error);
}

mode_t ModeOf(const std::filesystem::path& file) {
    // The braces zero the struct, so a failed stat gives mode 0 after the reported failure. The
    // mask drops the file type bits and leaves the permissions.
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 0777;
}

// The file holds password and token hashes: it and SQLite's files beside it are the owner's alone.
TEST(OpenStoreTest, ASqliteStoreAndItsJournalsAreTheOwnersAlone) {
    TempDir dir;
    const auto file = dir.Path() / "service.sqlite";
    {
        auto store = OpenStore("sqlite:" + file.string());
        // The journals must be checked while the store is open, since SQLite normally removes them
        // when the last connection closes.
        store->WriteNode("users/u1", R"({"display_name":"a","gold":1,"unlock_character_3":false})");
        EXPECT_EQ(ModeOf(file), 0600u);
        for (const char* journal : {"-wal", "-shm"}) {
            auto path = file;
            // Unlike /=, += adds no separator, which gives "service.sqlite-wal".
            path += journal;
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            EXPECT_EQ(ModeOf(path), 0600u) << path;
        }
    }
    // A file made readable to all by an older version is closed up when it is opened.
    ::chmod(file.c_str(), 0644);
    OpenStore("sqlite:" + file.string());
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST(OpenStoreTest, AStoreThatCannotBeWrittenIsRefusedWithTheReason) {
    TempDir dir;
    const auto file = dir.Path() / "frozen.sqlite";
    // Creates a complete store first, so that the second open fails on writing and not on a
    // missing file.
    OpenStore("sqlite:" + file.string());
    // Root writes through any mode, but not through the immutable attribute.
    if (std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "chattr +i is not available here";
    }
    // Stays empty if nothing is thrown, and then both searches below fail.
    std::string message;
    try {
        OpenStore("sqlite:" + file.string());
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    // Undo the attribute before the checks, because an immutable file cannot be deleted with its
    // folder.
    std::system(("chattr -i '" + file.string() + "'").c_str());
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("readonly"), std::string::npos) << message;
}

}  // namespace
