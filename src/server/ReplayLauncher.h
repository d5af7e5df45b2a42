#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>

// Starts each replay of a run check in a fresh `tapcrawl-replay-check`
// process. The process is started with posix_spawn, never a bare fork of
// this threaded server (a forked child would hold copies of locks, of the
// store's connections and of the listening socket), gets only its two pipes
// (every other descriptor is closed in it), an empty environment (no
// secret), a deadline, and dies with the server.
class ReplayLauncher {
public:
    // `checker`: the tapcrawl-replay-check program; `content`: the content folder it replays with.
    ReplayLauncher(std::filesystem::path checker, std::filesystem::path content, std::chrono::milliseconds timeout);

    // The answer line of a replay of `logText`; none, with `error` set, when
    // the process could not start, ran past the deadline, was aborted or
    // ended without answering. The kernel ties "dies with its parent" to the
    // thread that started the process, so call this from threads that live
    // as long as the server (its workers).
    std::optional<std::string> Replay(const std::string& logText, std::string& error);
    // Kills the replays under way; later ones fail at once.
    void Abort();

    // tapcrawl-replay-check beside the running program, else the one this
    // build made; throws std::runtime_error when there is neither.
    static std::filesystem::path FindChecker();

private:
    // Writes `input` to the process and reads its answer until it ends or the deadline passes.
    std::optional<std::string> Exchange(pid_t pid, int input, int output, const std::string& text,
                                        std::string& error) const;

    std::filesystem::path m_checker;
    std::filesystem::path m_content;
    std::chrono::milliseconds m_timeout;
    std::mutex m_mutex;
    // Processes started and not yet waited for, so that Abort never signals a reused pid.
    std::set<pid_t> m_running;
    bool m_aborted = false;
};
