/*
 * Keeps the run in progress on disk after each command and files it in the history once it is
 * over. Begin or Continue opens a log, Record appends to it and rewrites current.json, SetFigures
 * adds what is known only later, and Finish closes it. A command's state hash can be taken only
 * when the stage rests, so m_hashOwed carries that debt from Record to a later call. After a stop
 * of the game, LoadUnfinished decides from current.json and the resuming mark whether the run can
 * be taken up again.
 */
#include "command/RunRecorder.h"

#include "command/StateHash.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "stage/Stage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace {

// Reads errno, so it must be called before another system call can overwrite it.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take only part of the text: if 4 of 10 bytes went out, the next call starts at
        // offset 4 with the remaining 6. An interrupted call is simply repeated.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename inside `dir` survive a power cut.
void SyncDir(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // A folder that can't be opened is passed over, and no caller learns of it.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// The other paths are built from m_runs, so it has to be declared before them in the class. The
// clock is the steady one, so setting the system time does not disturb command times. Without a
// world no hashes are taken.
RunRecorder::RunRecorder(std::filesystem::path dataDir, const World* world)
    : m_runs(std::move(dataDir) / "runs"), m_current(m_runs / "current.json"),
      m_resumingMark(m_runs / "current.resuming"), m_history(m_runs / "history"), m_world(world), m_clock([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

// A fresh CommandLog clears the commands, hashes, times and figures of the run before. Nothing
// reaches the disk until the first Record.
void RunRecorder::Begin(std::uint64_t seed, int hero, std::string content, std::string program, std::string ticket) {
    m_log = CommandLog{};
    m_log.seed = seed;
    m_log.hero = hero;
    m_log.content = std::move(content);
    m_log.program = std::move(program);
    m_log.ticket = std::move(ticket);
    m_beganMs = m_clock();
    m_recording = true;
    m_hashOwed = false;
}

// If the last command came at 90000 ms and the clock now shows 500000, the start is put at 410000,
// so a command given 5 seconds later is stamped 95000.
void RunRecorder::Continue(CommandLog log) {
    m_log = std::move(log);
    // The time away from the game does not count as play.
    m_beganMs = m_clock() - (m_log.commandMs.empty() ? 0 : m_log.commandMs.back());
    m_recording = true;
    m_hashOwed = false;
    // Until the run is rebuilt, a stop of the game is this log's doing.
    std::error_code code;
    // The mark is an empty file whose mere presence counts. SetReplaying(false) or Finish takes it
    // away; if LoadUnfinished still finds it, the rebuilding never got that far.
    std::filesystem::create_directories(m_runs, code);
    std::string error;
    WriteAtomically(m_resumingMark, "", error);
}

void RunRecorder::SetReplaying(bool on) {
    if (!on) {
        std::error_code code;
        std::filesystem::remove(m_resumingMark, code);
    }
    m_replaying = on;
}

bool RunRecorder::Record(const Command& command) {
    if (!m_recording) {
        return false;
    }
    // A log read without times (an older one) stays without them: times for only some commands mean nothing.
    if (m_log.commandMs.size() == m_log.commands.size()) {
        m_log.commandMs.push_back(m_clock() - m_beganMs);
    }
    // Appended only after the sizes were compared: 3 times for 3 commands become 4 and 4, while 0
    // times for 3 commands stay 0.
    m_log.commands.push_back(command);
    // Adds an empty hash for the new command and fills up a shorter list, so that back() belongs
    // to this command. A hash still owed for the previous command is given up and stays empty.
    m_log.hashes.resize(m_log.commands.size());
    // Every control but the retry acts before it records.
    m_hashOwed = m_world && command.type != Command::eType::Retry;
    // Works at once if the stage already rests; otherwise the debt stays open for SetFigures or
    // Finish. The command is saved in either case.
    TakeRestingHash();
    return Write();
}

bool RunRecorder::SetFigures(int score, int turn) {
    if (!m_recording) {
        return true;
    }
    const bool hashed = TakeRestingHash();
    // Skips the write when neither a hash nor a figure is new, and counts that as success.
    if (!hashed && m_log.finalScore == score && m_log.finalTurn == turn) {
        return true;
    }
    m_log.finalScore = score;
    m_log.finalTurn = turn;
    // A run without commands is not worth keeping yet.
    return m_log.commands.empty() || Write();
}

bool RunRecorder::TakeRestingHash() {
    if (!m_hashOwed) {
        return false;
    }
    const Stage* stage = m_world->Service<Stage>();
    // While the stage is still moving, the debt stays open and a later call tries again. m_world
    // was tested when the debt was made, and Record had just sized hashes, so back() exists.
    if (!stage || !stage->Cards() || !stage->IsAtRest()) {
        return false;
    }
    m_log.hashes.back() = StateHash::Of(*stage);
    m_hashOwed = false;
    return true;
}

bool RunRecorder::Finish(int score, int turn) {
    if (!m_recording) {
        return false;
    }
    TakeRestingHash();
    m_hashOwed = false;
    // Recording ends before anything is filed, so a Record or SetFigures called from an
    // OnRunFinished handler leaves this log alone.
    m_recording = false;
    std::error_code ignored;
    std::filesystem::remove(m_resumingMark, ignored);
    m_log.finalScore = score;
    m_log.finalTurn = turn;
    std::error_code code;
    std::filesystem::create_directories(m_history, code);
    const std::filesystem::path target = TimedName(m_history, "");
    const bool kept = WriteAtomically(target, m_log.ToJson() + "\n", m_lastError);
    m_lastFiled = kept ? target : std::filesystem::path();
    // current.json goes only after the filed copy is written. If filing fails it stays, and
    // LoadUnfinished can still find the run.
    if (kept) {
        std::filesystem::remove(m_current, code);
        SyncDir(m_runs);
    } else {
        Log::Write("RunRecorder: " + m_lastError);
    }
    // Handlers are called whether or not the log was kept; m_lastFiled is set by then, and empty
    // on failure.
    OnRunFinished.Invoke(m_log);
    return kept;
}

// With no unfinished run, error is left untouched, which tells that case from a run that could not
// be loaded.
std::optional<CommandLog> RunRecorder::LoadUnfinished(std::string& error) {
    std::error_code code;
    if (!std::filesystem::exists(m_current, code)) {
        std::filesystem::remove(m_resumingMark, code);
        return std::nullopt;
    }
    // The run is moved aside so that the next start does not try the same rebuild again.
    if (std::filesystem::exists(m_resumingMark, code)) {
        std::filesystem::remove(m_resumingMark, code);
        const auto aside = SetAsideUnfinished();
        error = "the game stopped while it rebuilt this run (kept as " +
                (aside ? aside->string() : m_current.string()) + ")";
        return std::nullopt;
    }
    auto log = CommandLog::Load(m_current, error);
    if (!log) {
        if (const auto aside = SetAsideUnfinished()) {
            error += " (kept as " + aside->string() + ")";
        }
    }
    return log;
}

// Moves the file as it stands, with the figures last written to it, and does not invoke
// OnRunFinished.
bool RunRecorder::ArchiveUnfinished() {
    std::error_code code;
    std::filesystem::create_directories(m_history, code);
    return MoveCurrentTo(TimedName(m_history, ""));
}

std::optional<std::filesystem::path> RunRecorder::SetAsideUnfinished() {
    // The file lands in the runs folder, beside the history and not in it, so it is not listed
    // among the finished runs.
    const std::filesystem::path target = TimedName(m_runs, "rejected-");
    if (!MoveCurrentTo(target)) {
        return std::nullopt;
    }
    return target;
}

bool RunRecorder::MoveCurrentTo(const std::filesystem::path& target) {
    std::error_code code;
    std::filesystem::rename(m_current, target, code);
    if (code) {
        m_lastError = "cannot move " + m_current.string() + " to " + target.string() + ": " + code.message();
        return false;
    }
    // The entry leaves one folder and appears in another, so both are synced.
    SyncDir(m_runs);
    SyncDir(target.parent_path());
    return true;
}

bool RunRecorder::Write() {
    std::error_code code;
    std::filesystem::create_directories(m_runs, code);
    if (!WriteAtomically(m_current, m_log.ToJson() + "\n", m_lastError)) {
        Log::Write("RunRecorder: " + m_lastError);
        return false;
    }
    return true;
}

bool RunRecorder::WriteAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // The temporary file sits beside its target, so the rename stays within one file system. Its
    // extension is ".part", so RunFiles passes over one left behind.
    std::filesystem::path temporary = file;
    temporary += ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = SystemError("cannot create " + temporary.string());
        return false;
    }
    // The data is synced before the rename; otherwise a power cut could leave the new name on a
    // file whose contents never reached the disk.
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // The message is built before close, which could change errno.
    if (!ok) {
        error = SystemError("cannot write " + temporary.string());
    }
    ::close(fd);
    if (!ok || !ReplaceFile(temporary, file)) {
        if (ok) {
            error = SystemError("cannot rename " + temporary.string());
        }
        std::error_code code;
        std::filesystem::remove(temporary, code);
        return false;
    }
    SyncDir(file.parent_path());
    return true;
}

std::filesystem::path RunRecorder::TimedName(const std::filesystem::path& dir, const std::string& prefix) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    // Gives the 16 characters that DateOf in RunHistory expects, in UTC, so names sort by time
    // across time zones. Numbering starts at 2 because RunFiles counts a plain name as 1.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::error_code code;
    std::filesystem::path candidate = dir / (prefix + stamp + ".json");
    // Two runs ended in the same second get numbered names.
    for (int n = 2; std::filesystem::exists(candidate, code); ++n) {
        candidate = dir / (prefix + stamp + "-" + std::to_string(n) + ".json");
    }
    return candidate;
}
