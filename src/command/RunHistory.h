#pragma once

#include "command/CommandLog.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What ended a finished run.
enum class eRunEnd { Died, Retry, Prepare, Unknown };

// The finished runs kept in "runs/history/": one command log per run, named
// by the UTC time it was filed, and next to that folder "history-ends.json",
// which notes what ended each run as the play screen saw it (the hero's
// death is not in a log's commands). History stays bounded: filing a run keeps the last
// kKeep runs and every personal best (the highest score of each hero), and
// removes the rest. A file that is not a run log is skipped with a log
// line, never removed.
class RunHistory {
public:
    static constexpr std::size_t kKeep = 500;
    // A run log is a few kilobytes; anything far larger is not one.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxDepth = 16;
    static constexpr const char* kEndsFile = "history-ends.json";

    struct Entry {
        std::filesystem::path file;
        std::string date;  // "YYYY-MM-DD HH:MM" (UTC), from the file name
        CommandLog log;
        int level = 1;     // the level the run reached
        eRunEnd end = eRunEnd::Unknown;
    };

    // Per hero, over the runs listed.
    struct HeroTotals {
        int hero = 0;
        int runs = 0;
        int bestScore = 0;
        int bestLevel = 0;
        long long turns = 0;
    };

    explicit RunHistory(std::filesystem::path dir)
        : m_dir(std::move(dir)), m_ends(m_dir.parent_path() / kEndsFile) {}

    // The runs, newest first. Damaged files are skipped, each with a log line.
    std::vector<Entry> Load() const;
    // Notes what ended the run just filed as `file`, then prunes.
    bool File(const std::filesystem::path& file, eRunEnd end) const;
    // Keeps the newest `keep` runs and every personal best; answers how many files were removed.
    std::size_t Prune(std::size_t keep = kKeep) const;

    // Heroes in the order of their ids.
    static std::vector<HeroTotals> Totals(const std::vector<Entry>& entries);
    // The level a log's run reached: the first, plus one for every item offer answered (one follows each boss).
    static int LevelOf(const CommandLog& log);
    // "YYYY-MM-DD HH:MM" from a history file's name; "" when the name is not a filing time.
    static std::string DateOfFile(const std::filesystem::path& file);
    static const char* ToString(eRunEnd end);
    static eRunEnd EndFromString(const std::string& text);

    const std::filesystem::path& Dir() const { return m_dir; }
    const std::filesystem::path& EndsFile() const { return m_ends; }

private:
    struct Named {
        std::filesystem::path file;
        std::string stamp;
        int number = 1;
    };
    // The run files, oldest first (by the time in their names).
    std::vector<Named> RunFiles() const;
    std::vector<Entry> Read(const std::vector<Named>& files) const;
    nlohmann::json ReadEnds() const;
    bool WriteEnds(const nlohmann::json& ends) const;

    std::filesystem::path m_dir;
    std::filesystem::path m_ends;
};
