// The daily ranking's reads on a SQLite store holding one day of N runs, one
// per player: the top 100 with the players' shown names, and one player's
// place from the middle of the ranking (the `me` of every signed-in read).
// The goal is a few milliseconds at 100,000 runs a day, without a scan of the day.

#include "server/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kDay = "2027-01-04";

std::string Uid(std::int64_t i) { return "player-" + std::to_string(i); }

// A store in a new file with `runs` daily runs of random scores and a score record per player.
class DayOfRuns {
public:
    explicit DayOfRuns(std::int64_t runs)
        : m_file(std::filesystem::temp_directory_path() /
                 ("tapcrawl-daily-bench-" + std::to_string(getpid()) + "-" + std::to_string(runs) + ".sqlite")) {
        std::filesystem::remove(m_file);
        m_store = std::make_unique<SqliteStore>(m_file);
        // Filled in one transaction beside the store: a commit per run would time the disk.
        sqlite3* db = nullptr;
        sqlite3_open(m_file.c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* run = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO runs (run_id, uid, score, hero, content, created_at, log, turn, daily) "
                           "VALUES (?, ?, ?, 1, 'c', ?, '{}', 10, ?)",
                           -1, &run, nullptr);
        sqlite3_stmt* record = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO nodes (path, root, key, json, score) VALUES (?, 'scores', ?, ?, ?)", -1,
                           &record, nullptr);
        std::mt19937 random(7);
        for (std::int64_t i = 0; i < runs; ++i) {
            const std::string uid = Uid(i);
            const std::string runId = "run-" + std::to_string(i);
            const std::string path = "scores/" + uid;
            const std::string json =
                R"({"unique_id":")" + uid + R"(","display_name":"p","score":1,"character_type":1})";
            const auto score = static_cast<std::int64_t>(random() % 5000);
            sqlite3_bind_text(run, 1, runId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(run, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(run, 3, score);
            sqlite3_bind_int64(run, 4, 1800000000 + i);
            sqlite3_bind_text(run, 5, kDay, -1, SQLITE_STATIC);
            sqlite3_step(run);
            sqlite3_reset(run);
            sqlite3_bind_text(record, 1, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(record, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(record, 3, json.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(record, 4, score);
            sqlite3_step(record);
            sqlite3_reset(record);
        }
        sqlite3_finalize(run);
        sqlite3_finalize(record);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~DayOfRuns() {
        m_store.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(m_file.string() + suffix);
        }
    }

    SqliteStore& Store() { return *m_store; }

private:
    std::filesystem::path m_file;
    std::unique_ptr<SqliteStore> m_store;
};

void BM_DailyTop100(benchmark::State& state) {
    DayOfRuns day(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(day.Store().DailyTop(kDay, 100));
    }
}
BENCHMARK(BM_DailyTop100)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DailyStandingOfAPlayer(benchmark::State& state) {
    DayOfRuns day(state.range(0));
    const std::string player = Uid(state.range(0) / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(day.Store().DailyStandingOf(player, kDay));
    }
}
BENCHMARK(BM_DailyStandingOfAPlayer)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
