#pragma once

#include "command/CommandLog.h"
#include "engine/Delegate.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Keeps the command log of the run being played and never lets it be lost:
// after every accepted player action the whole log is written to
// "<data dir>/runs/current.json" (temporary file, fsync, rename, so a kill at
// any moment leaves either the old or the new log). When the run ends the log
// moves to "<data dir>/runs/history/<time>.json" and the finished-run
// listeners get it (to upload it before the score is posted). A log left in
// current.json at start-up is a run that was interrupted: it can be resumed
// by replaying it; a resume that stopped the game before it was rebuilt is
// set aside at the next start, so a log of any shape never stops the game
// twice. Every command carries the milliseconds since its run began, and a
// run started on the service's run ticket carries the ticket: the two make
// the run one that may rank. The play screen finds the recorder as a world service.
class RunRecorder {
public:
    using RunFinishedDelegate = MulticastDelegate<const CommandLog&>;
    // Milliseconds on a steady clock.
    using ClockDelegate = std::function<std::int64_t()>;

    explicit RunRecorder(std::filesystem::path dataDir);

    // Starts the log of a new run (a run still open is dropped from memory,
    // its file stays); `ticket` is the run ticket its seed came from, if any.
    void Begin(std::uint64_t seed, int hero, std::string content, std::string program, std::string ticket = "");
    // Carries on recording a resumed run from its log; its times go on from its last command's.
    void Continue(CommandLog log);
    // The clock the command times are read from (a steady clock unless set).
    void SetClock(ClockDelegate clock) { m_clock = std::move(clock); }
    bool IsRecording() const { return m_recording; }

    // Appends an accepted command and writes the log. False when the file
    // could not be written (LastError says why); the command stays in memory
    // and the next write carries it.
    bool Record(const Command& command);
    // The run's score and turn, stored with the log; written only when they changed.
    bool SetFigures(int score, int turn);
    // Ends the run: final figures, the log moved to the history, the listeners called.
    bool Finish(int score, int turn);

    const CommandLog& Log() const { return m_log; }
    // While a resumed run is rebuilt from its log, the screen's actions are not recorded again.
    void SetReplaying(bool on);
    bool IsReplaying() const { return m_replaying; }

    // The menu asks for an interrupted run to be continued; the next play screen takes it.
    void RequestResume(CommandLog log) { m_resume = std::move(log); }
    std::optional<CommandLog> TakeResume() {
        std::optional<CommandLog> log = std::move(m_resume);
        m_resume.reset();
        return log;
    }
    // Called with the finished log, after it has reached the history.
    RunFinishedDelegate OnRunFinished;

    // The interrupted run left in current.json, if any. A file that does not
    // parse, or whose last resume stopped the game, gives none with `error`
    // set and is set aside, so it is reported once.
    std::optional<CommandLog> LoadUnfinished(std::string& error);
    // Moves the interrupted run's file to the history unchanged (the player declined to continue).
    bool ArchiveUnfinished();
    // Moves current.json out of the way as "runs/rejected-<time>.json" (its
    // content no longer matches, or it is unreadable); returns the new path.
    std::optional<std::filesystem::path> SetAsideUnfinished();

    const std::filesystem::path& CurrentFile() const { return m_current; }
    // Present while a resumed run is being rebuilt.
    const std::filesystem::path& ResumingMark() const { return m_resumingMark; }
    const std::filesystem::path& HistoryDir() const { return m_history; }
    // The file the last finished run went to; empty before the first, or when it could not be written.
    const std::filesystem::path& LastFiled() const { return m_lastFiled; }
    const std::string& LastError() const { return m_lastError; }

    // Writes `text` to `file` atomically: a temporary file beside it is
    // written and flushed to disk, then renamed over `file`, and the folder is synced.
    static bool WriteAtomically(const std::filesystem::path& file, const std::string& text, std::string& error);

private:
    bool Write();
    bool MoveCurrentTo(const std::filesystem::path& target);
    // A free file name "<prefix><UTC time>.json" in `dir`.
    static std::filesystem::path TimedName(const std::filesystem::path& dir, const std::string& prefix);

    std::filesystem::path m_runs;
    std::filesystem::path m_current;
    std::filesystem::path m_resumingMark;
    std::filesystem::path m_history;
    CommandLog m_log;
    ClockDelegate m_clock;
    // The clock's reading when the run began, as its command times count.
    std::int64_t m_beganMs = 0;
    bool m_recording = false;
    bool m_replaying = false;
    std::optional<CommandLog> m_resume;
    std::filesystem::path m_lastFiled;
    std::string m_lastError;
};
