#pragma once

#include "command/CommandLog.h"
#include "engine/Delegate.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class World;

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
//
// With the world of the play screen, every command is logged with the state
// hash of the rest the stage comes to after it: at once when the command left
// the stage at rest, else at the first rest the screen reports (SetFigures).
// A retry carries none: the window starts the next run on a new seed, in a
// log of its own. A command followed by another before any rest was seen
// keeps none either.
class RunRecorder {
public:
    using RunFinishedDelegate = MulticastDelegate<const CommandLog&>;
    // Milliseconds on a steady clock.
    using ClockDelegate = std::function<std::int64_t()>;

    // `world`: where the play screen's stage is found; none logs no hashes.
    explicit RunRecorder(std::filesystem::path dataDir, const World* world = nullptr);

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
    // The run's score and turn, stored with the log, and the hash the last
    // command still waits for once the stage is at rest; written only when
    // one of them changed.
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
    // Gives the last command the state hash when one is owed and the stage is at rest; true when it did.
    bool TakeRestingHash();
    bool MoveCurrentTo(const std::filesystem::path& target);
    // A free file name "<prefix><UTC time>.json" in `dir`.
    static std::filesystem::path TimedName(const std::filesystem::path& dir, const std::string& prefix);

    std::filesystem::path m_runs;
    std::filesystem::path m_current;
    std::filesystem::path m_resumingMark;
    std::filesystem::path m_history;
    const World* m_world;
    CommandLog m_log;
    ClockDelegate m_clock;
    // The clock's reading when the run began, as its command times count.
    std::int64_t m_beganMs = 0;
    // The last command still waits for the hash of its rest.
    bool m_hashOwed = false;
    bool m_recording = false;
    bool m_replaying = false;
    std::optional<CommandLog> m_resume;
    std::filesystem::path m_lastFiled;
    std::string m_lastError;
};
