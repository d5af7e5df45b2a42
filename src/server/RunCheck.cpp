#include "server/RunCheck.h"

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/RandomId.h"
#include "server/RunTicket.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "stage/Stage.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

namespace {

constexpr int kReplayTimeoutMs = 30000;

// A ticket's age is known to the second and the client's clock may run a
// little fast: this much more play time than the age is let through.
constexpr std::int64_t kClockSlackMs = 2000;

struct ChildReplay {
    bool replayed = false;
    bool matches = false;
    int score = 0;
    int turn = 0;
    // Game time from the first board at rest to the last command's rest: what
    // the animations and step sequences of the run take at the least.
    double seconds = 0.0;
};

// Replays `log` on a fresh session and times it on the session's clock.
std::optional<ChildReplay> TimedReplay(const CommandLog& log, const std::filesystem::path& content,
                                       std::string& error) {
    SessionOptions options;
    options.content = content;
    options.capture = false;
    auto session = PlaySession::Open(options, error);
    if (!session || !session->Start(log.seed, log.hero, error)) {
        return std::nullopt;
    }
    const float start = session->GetWorld().GetTime().time;
    PlayCommands commands(*session);
    for (std::size_t i = 0; i < log.commands.size(); ++i) {
        const CommandOutcome outcome = commands.Play(log.commands[i]);
        if (!outcome.error.empty()) {
            error = "commands[" + std::to_string(i) + "] " + log.commands[i].ToJson().dump() + ": " + outcome.error;
            return std::nullopt;
        }
    }
    ChildReplay replay;
    replay.replayed = true;
    replay.score = session->GetStage().Props().Score;
    replay.turn = session->GetStage().Props().Turn;
    replay.matches = replay.score == log.finalScore && replay.turn == log.finalTurn;
    replay.seconds = session->GetWorld().GetTime().time - start;
    return replay;
}

// The SHA-256 of the game a log plays (content, seed, hero, commands),
// without its ticket and times, so the same game counts once however it is dressed.
std::string GameHash(const CommandLog& log) {
    CommandLog game = log;
    game.ticket.clear();
    game.commandMs.clear();
    game.program.clear();
    game.finalScore = 0;
    game.finalTurn = 0;
    return RandomId::Sha256Hex(game.ToJson());
}

// Why the log's ticket and times cannot rank for `uid` (with the status); none when they can.
std::optional<std::pair<int, std::string>> TicketProblem(const CommandLog& log, const RunTicket* ticket,
                                                         const std::string& uid, std::int64_t now,
                                                         std::int64_t ticketSeconds) {
    if (!ticket) {
        return std::make_pair(422, std::string("the run ticket is not one this service issued"));
    }
    if (ticket->uid != uid) {
        return std::make_pair(403, std::string("the run ticket is another player's"));
    }
    if (ticket->seed != log.seed || ticket->hero != log.hero) {
        return std::make_pair(422, std::string("the run was not played on the seed and hero of its ticket"));
    }
    if (now - ticket->issuedAt > ticketSeconds) {
        return std::make_pair(422, std::string("the run ticket has expired"));
    }
    if (log.commandMs.size() != log.commands.size() || log.commands.empty()) {
        return std::make_pair(422, std::string("a ranking run gives the time (\"ms\") of every command"));
    }
    std::int64_t previous = 0;
    for (const std::int64_t ms : log.commandMs) {
        if (ms < previous) {
            return std::make_pair(422, std::string("the command times (\"ms\") go backwards"));
        }
        previous = ms;
    }
    if (previous > (now - ticket->issuedAt) * 1000 + kClockSlackMs) {
        return std::make_pair(422, "the run's play time (" + std::to_string(previous / 1000) +
                                       " s) is longer than its ticket's age (" +
                                       std::to_string(now - ticket->issuedAt) + " s)");
    }
    return std::nullopt;
}

// Replays the log in a child process. The rules keep their world, random
// streams and services process-wide, so a replay inside this process would
// swap them under a game that embeds the service; a child also lets several
// checks run at once. The child answers one line on a pipe:
// "ok <matches> <score> <turn> <seconds>" or "error <message>".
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
        const auto result = TimedReplay(log, content, replayError);
        std::ostringstream answer;
        if (result) {
            answer << "ok " << (result->matches ? 1 : 0) << ' ' << result->score << ' ' << result->turn << ' '
                   << result->seconds;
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
        in >> matches >> replay.score >> replay.turn >> replay.seconds;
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

RunCheck::Outcome RunCheck::Check(const std::string& uid, const std::string& logText, const Ranking& ranking) {
    std::string error;
    const auto log = CommandLog::FromJson(logText, error);
    if (!log) {
        return {400, "not a run log: " + error, {}, false};
    }
    if (log->content != m_contentHash) {
        return {422, "the run was played on other content (" + log->content + ") than this server's (" +
                         m_contentHash + ")",
                {}, false};
    }
    const std::int64_t now = TokenSigner::Now();
    const bool ticketed = !log->ticket.empty();
    const auto ticket = ticketed ? RunTicket::Verify(ranking.tokens, log->ticket) : std::nullopt;
    if (ticketed) {
        if (const auto problem = TicketProblem(*log, ticket ? &*ticket : nullptr, uid, now, ranking.ticketSeconds)) {
            return {problem->first, problem->second, {}, false};
        }
    }
    const auto replayed = ReplayInChild(*log, m_content, error);
    if (!replayed) {
        return {503, "the run could not be checked: " + error, {}, false};
    }
    if (!replayed->replayed) {
        return {422, "the run does not replay: " + error, {}, false};
    }
    if (!replayed->matches) {
        return {422,
                "the replay ends on score " + std::to_string(replayed->score) + ", turn " +
                    std::to_string(replayed->turn) + ", not on the log's score " + std::to_string(log->finalScore) +
                    ", turn " + std::to_string(log->finalTurn),
                {}, false};
    }
    Outcome outcome;
    outcome.status = 201;
    outcome.run = {RandomId::Hex(16), uid, replayed->score, log->hero, m_contentHash, now, "", ""};
    if (!ticketed) {
        return outcome;
    }
    const auto minimumMs = static_cast<std::int64_t>(replayed->seconds * ranking.minPlayTimeShare * 1000.0);
    if (log->commandMs.back() < minimumMs) {
        return {422,
                "the run was played in " + std::to_string(log->commandMs.back()) + " ms, faster than its " +
                    std::to_string(static_cast<std::int64_t>(replayed->seconds * 1000.0)) + " ms of animations allow",
                {}, false};
    }
    outcome.run.ticketHash = RandomId::Sha256Hex(log->ticket);
    outcome.run.logHash = GameHash(*log);
    if (!m_store.AddRun(outcome.run)) {
        return {409, "this run (its ticket or its game) was posted before", {}, false};
    }
    outcome.ranked = true;
    return outcome;
}
