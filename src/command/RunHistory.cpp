/*
 * Lists, labels and trims a folder of finished run logs. RunFiles sorts the file names by time,
 * Read turns them into entries and drops what it can't parse, and Load and Prune both build on
 * that oldest-first list. What ended a run lives in a separate JSON object keyed by file name,
 * which is read and rewritten as a whole. Nothing is cached, so each call goes back to the disk,
 * and File has to write its note before Prune reads the notes again.
 */
#include "command/RunHistory.h"

#include "command/RunRecorder.h"
#include "engine/FileText.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace {

// "20270104T075800Z" as "2027-01-04 07:58"; "" when it is not such a time.
std::string DateOf(const std::string& stamp) {
    // The length test also keeps the substr calls below in range. The seconds, at positions 13 and
    // 14, are left out of the result.
    if (stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z') {
        return "";
    }
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) +
           ":" + stamp.substr(11, 2);
}

// Whether `text` nests arrays and objects deeper than `limit`. A run log
// nests three deep; the reader's error messages print what they reject, and
// printing a value nested thousands deep would exhaust the stack.
bool NestsDeeperThan(const std::string& text, int limit) {
    // A single loop without recursion, so the depth of the text costs no stack here. With a limit
    // of 2, "[[[" is refused at its third bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string. Brackets inside strings are not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::vector<RunHistory::Named> RunHistory::RunFiles() const {
    std::vector<Named> files;
    std::error_code code;
    // The error_code overloads make a missing or unreadable folder end the loop instead of
    // throwing, so a history that does not exist yet is an empty list.
    for (std::filesystem::directory_iterator it(m_dir, code), end; !code && it != end; it.increment(code)) {
        const std::filesystem::path& path = it->path();
        if (!it->is_regular_file(code) || path.extension() != ".json") {
            continue;
        }
        // "<stamp>.json" or "<stamp>-<n>.json" for the n-th run filed in the same second.
        Named named{path, path.stem().string(), 1};
        if (const auto dash = named.stamp.rfind('-'); dash != std::string::npos) {
            const std::string number = named.stamp.substr(dash + 1);
            // Fewer than nine digits always fit an int, so stoi can't overflow.
            // "20270104T075800Z-2" becomes that stamp with number 2; a tail that is not such a
            // number stays part of the stamp.
            if (!number.empty() && std::all_of(number.begin(), number.end(), ::isdigit) && number.size() < 9) {
                named.number = std::stoi(number);
                named.stamp.resize(dash);
            }
        }
        files.push_back(std::move(named));
    }
    // Stamps of fixed width, largest unit first, sort by time as plain text. The number is
    // compared as an integer because as text "10" would come before "2".
    std::sort(files.begin(), files.end(), [](const Named& a, const Named& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    });
    return files;
}

std::vector<RunHistory::Entry> RunHistory::Read(const std::vector<Named>& files) const {
    const nlohmann::json ends = ReadEnds();
    std::vector<Entry> entries;
    for (const Named& named : files) {
        std::error_code code;
        const auto size = std::filesystem::file_size(named.file, code);
        std::string error;
        std::optional<CommandLog> log;
        // The size is checked before the file is read, so an oversized one is never loaded into
        // memory.
        if (code || size > kMaxFileBytes) {
            error = code ? code.message() : "larger than a run log can be";
        } else if (const auto text = ReadFileText(named.file)) {
            // This has to run before FromJson, whose error messages may print the value they
            // reject.
            if (NestsDeeperThan(*text, kMaxDepth)) {
                error = "nested deeper than a run log is";
            } else {
                log = CommandLog::FromJson(*text, error);
            }
        } else {
            error = "cannot be read";
        }
        // Each failure above ends here with an empty log and its reason in error. The file stays
        // on disk, and since it gives no entry, Prune can't remove it either.
        if (!log) {
            Log::Write("Run history: skipping " + named.file.filename().string() + ": " + error);
            continue;
        }
        Entry entry;
        entry.file = named.file;
        entry.date = DateOf(named.stamp);
        if (entry.date.empty()) {
            entry.date = named.stamp;
        }
        // The level and the end are worked out from the log before it is moved into the entry
        // further down.
        entry.level = LevelOf(*log);
        const auto noted = ends.find(named.file.filename().string());
        // A noted end wins, even one that reads as Unknown. Without a note, a final Retry command
        // still shows how the run ended, and anything else is Unknown.
        entry.end = noted != ends.end() && noted->is_string() ? EndFromString(noted->get<std::string>())
                    : !log->commands.empty() && log->commands.back() == Command::Retry() ? eRunEnd::Retry
                                                                                        : eRunEnd::Unknown;
        entry.log = std::move(*log);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<RunHistory::Entry> RunHistory::Load() const {
    std::vector<Entry> entries = Read(RunFiles());
    std::reverse(entries.begin(), entries.end());
    return entries;
}

// The result tells only whether the note was written; pruning happens either way and its count is
// dropped.
bool RunHistory::File(const std::filesystem::path& file, eRunEnd end) const {
    nlohmann::json ends = ReadEnds();
    ends[file.filename().string()] = ToString(end);
    const bool written = WriteEnds(ends);
    Prune();
    return written;
}

std::size_t RunHistory::Prune(std::size_t keep) const {
    const std::vector<Named> files = RunFiles();
    // Only readable runs count; their order is the files' (oldest first).
    const std::vector<Entry> entries = Read(files);
    if (entries.size() <= keep) {
        return 0;
    }
    // The first run of each hero to reach its best score is that hero's personal best.
    std::map<int, const Entry*> bests;
    for (const Entry& entry : entries) {
        // A hero seen for the first time gets a null pointer here. The comparison is strict, so
        // with scores 50, 80, 80 the earlier 80 is kept. The pointers stay valid because entries
        // does not change afterwards.
        const Entry*& best = bests[entry.log.hero];
        if (!best || entry.log.finalScore > best->log.finalScore) {
            best = &entry;
        }
    }
    std::set<std::filesystem::path> kept;
    for (const auto& [hero, entry] : bests) {
        kept.insert(entry->file);
    }
    nlohmann::json ends = ReadEnds();
    std::size_t removed = 0;
    // Adding keep to i avoids an unsigned subtraction. With 503 entries and keep at 500, i takes
    // 0, 1 and 2, the oldest three; personal bests among them stay, so more than keep runs can
    // remain.
    for (std::size_t i = 0; i + keep < entries.size(); ++i) {
        const std::filesystem::path& file = entries[i].file;
        std::error_code code;
        // The note goes only when the file really went, so a run that could not be deleted keeps
        // its recorded end.
        if (kept.count(file) == 0 && std::filesystem::remove(file, code)) {
            ends.erase(file.filename().string());
            ++removed;
        }
    }
    if (removed > 0) {
        WriteEnds(ends);
    }
    return removed;
}

std::vector<RunHistory::HeroTotals> RunHistory::Totals(const std::vector<Entry>& entries) {
    std::map<int, HeroTotals> byHero;
    for (const Entry& entry : entries) {
        HeroTotals& totals = byHero[entry.log.hero];
        totals.hero = entry.log.hero;
        ++totals.runs;
        totals.bestScore = std::max(totals.bestScore, entry.log.finalScore);
        totals.bestLevel = std::max(totals.bestLevel, entry.level);
        totals.turns += entry.log.finalTurn;
    }
    std::vector<HeroTotals> list;
    for (const auto& [hero, totals] : byHero) {
        list.push_back(totals);
    }
    return list;
}

std::string RunHistory::DateOfFile(const std::filesystem::path& file) {
    std::string stamp = file.stem().string();
    // Cuts at the first dash, so a numbered name gives the same date as the plain one, and a name
    // starting with "rejected-" gives "".
    return DateOf(stamp.substr(0, stamp.find('-')));
}

int RunHistory::LevelOf(const CommandLog& log) {
    // The log has no level field, so it is counted from the commands: one Offer and one OfferClose
    // give level 3.
    return 1 + static_cast<int>(std::count_if(log.commands.begin(), log.commands.end(), [](const Command& c) {
               return c.type == Command::eType::Offer || c.type == Command::eType::OfferClose;
           }));
}

// These words are stored in the ends file. Changing one makes earlier notes read back as Unknown.
const char* RunHistory::ToString(eRunEnd end) {
    switch (end) {
        case eRunEnd::Died: return "died";
        case eRunEnd::Retry: return "retry";
        case eRunEnd::Prepare: return "prepare";
        case eRunEnd::Unknown: break;
    }
    return "unknown";
}

eRunEnd RunHistory::EndFromString(const std::string& text) {
    // Comparing through ToString keeps the spelling in one place, but a new enumerator must also
    // be added to this list to be read back.
    for (const eRunEnd end : {eRunEnd::Died, eRunEnd::Retry, eRunEnd::Prepare}) {
        if (text == ToString(end)) {
            return end;
        }
    }
    return eRunEnd::Unknown;
}

nlohmann::json RunHistory::ReadEnds() const {
    const auto text = ReadFileText(m_ends);
    if (!text) {
        return nlohmann::json::object();
    }
    // With exceptions switched off, bad JSON comes back as a discarded value. The callers look up
    // and assign by key, so anything but an object is replaced by an empty one, and the next write
    // starts the notes afresh.
    nlohmann::json ends = nlohmann::json::parse(*text, nullptr, false);
    if (ends.is_discarded() || !ends.is_object()) {
        Log::Write("Run history: " + std::string(kEndsFile) + " is damaged; the ends of earlier runs are unknown");
        return nlohmann::json::object();
    }
    return ends;
}

bool RunHistory::WriteEnds(const nlohmann::json& ends) const {
    std::string error;
    if (!RunRecorder::WriteAtomically(m_ends, ends.dump(1) + "\n", error)) {
        Log::Write("Run history: " + error);
        return false;
    }
    return true;
}
