#include "server/RunCheck.h"

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/RandomId.h"
#include "server/TokenSigner.h"
#include "sim/Replay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

namespace {

constexpr int kReplayTimeoutMs = 30000;

struct ChildReplay {
    bool replayed = false;
    bool matches = false;
    int score = 0;
    int turn = 0;
};

// Replays the log in a child process. The rules keep their world, random
// streams and services process-wide, so a replay inside this process would
// swap them under a game that embeds the service; a child also lets several
// checks run at once. The child answers one line on a pipe:
// "ok <matches> <score> <turn>" or "error <message>".
std::optional<ChildReplay> ReplayInChild(const CommandLog& log, const std::filesystem::path& content,
                                         std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for the replay";
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "no process for the replay";
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        std::string replayError;
        const auto result = Replay::Run(log, content, replayError);
        std::ostringstream answer;
        if (result) {
            answer << "ok " << (result->matches ? 1 : 0) << ' ' << result->score << ' ' << result->turn;
        } else {
            answer << "error " << replayError;
        }
        const std::string text = answer.str();
        [[maybe_unused]] const auto written = write(fds[1], text.data(), text.size());
        _exit(0);
    }
    close(fds[1]);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplayTimeoutMs);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[512];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (timedOut) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (timedOut) {
        error = "the replay took too long";
        return std::nullopt;
    }
    std::istringstream in(answer);
    std::string kind;
    in >> kind;
    if (kind == "ok") {
        ChildReplay replay;
        int matches = 0;
        in >> matches >> replay.score >> replay.turn;
        replay.replayed = true;
        replay.matches = matches != 0;
        return replay;
    }
    if (kind == "error") {
        std::getline(in >> std::ws, error);
        return ChildReplay{};
    }
    error = "the replay stopped without an answer";
    return std::nullopt;
}

}  // namespace

RunCheck::RunCheck(IStore& store, std::filesystem::path content)
    : m_store(store), m_content(content.empty() ? ResourceStore::DefaultRoot() : std::move(content)),
      m_contentHash(ContentHash::Of(m_content)) {}

RunCheck::Outcome RunCheck::Check(const std::string& uid, const std::string& logText) {
    Outcome outcome;
    std::string error;
    const auto log = CommandLog::FromJson(logText, error);
    if (!log) {
        return {400, "not a run log: " + error, {}};
    }
    if (log->content != m_contentHash) {
        return {422, "the run was played on other content (" + log->content + ") than this server's (" +
                         m_contentHash + ")",
                {}};
    }
    const auto replayed = ReplayInChild(*log, m_content, error);
    if (!replayed) {
        return {503, "the run could not be checked: " + error, {}};
    }
    if (!replayed->replayed) {
        return {422, "the run does not replay: " + error, {}};
    }
    if (!replayed->matches) {
        return {422,
                "the replay ends on score " + std::to_string(replayed->score) + ", turn " +
                    std::to_string(replayed->turn) + ", not on the log's score " + std::to_string(log->finalScore) +
                    ", turn " + std::to_string(log->finalTurn),
                {}};
    }
    outcome.status = 201;
    outcome.run = {RandomId::Hex(16), uid, replayed->score, log->hero, m_contentHash, TokenSigner::Now()};
    m_store.AddRun(outcome.run);
    return outcome;
}
