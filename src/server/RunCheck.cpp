/*
 * Decides what a posted run is worth and counts the decisions. Judge takes the log through a row
 * of gates, the cheap ones first: parsing, content hash, ticket and times, then the replay and the
 * comparison of its result. A run with a ticket must also pass the animation time and be accepted
 * by the store before it is marked as ranked. Each gate that fails returns at once with its
 * status, which Check sorts into one of four atomic counters.
 */
#include "server/RunCheck.h"

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/RandomId.h"
#include "server/ReplayCheckTool.h"
#include "server/RunTicket.h"

#include <nlohmann/json.hpp>

namespace {

// A ticket's age is known to the second and the client's clock may run a
// little fast: this much more play time than the age is let through.
constexpr std::int64_t kClockSlackMs = 2000;

// The SHA-256 of the game a log plays (content, seed, hero, commands),
// without its ticket and times, so the same game counts once however it is dressed.
std::string GameHash(const CommandLog& log) {
    // Works on a copy, since the caller's log must keep its ticket and times. The final figures
    // are cleared too, as they are what the log claims and not part of the game played.
    CommandLog game = log;
    game.ticket.clear();
    game.commandMs.clear();
    game.program.clear();
    game.finalScore = 0;
    game.finalTurn = 0;
    return RandomId::Sha256Hex(game.ToJson());
}

// The posted log as anyone may watch it: without its ticket, which is the player's.
std::string WatchableLog(const std::string& logText) {
    // Judge has parsed this text as a command log before it gets here. The ordered type keeps the
    // keys in the order they were posted.
    auto log = nlohmann::ordered_json::parse(logText, nullptr, false);
    log.erase("ticket");
    return log.dump();
}

// Why the log's ticket and times cannot rank for `uid` (with the status); none when they can.
std::optional<std::pair<int, std::string>> TicketProblem(const CommandLog& log, const RunTicket* ticket,
                                                         const std::string& uid, std::int64_t now,
                                                         std::int64_t ticketSeconds) {
    // Null stands for a ticket that did not verify. This has to come first, as the tests after it
    // read the ticket.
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
    // Judge relies on this when it takes the last element of commandMs.
    if (log.commandMs.size() != log.commands.size() || log.commands.empty()) {
        return std::make_pair(422, std::string("a ranking run gives the time (\"ms\") of every command"));
    }
    // Starting from 0 also refuses a negative first time. Equal times pass: 0, 500, 500 is
    // accepted, 0, 500, 499 is not.
    std::int64_t previous = 0;
    for (const std::int64_t ms : log.commandMs) {
        if (ms < previous) {
            return std::make_pair(422, std::string("the command times (\"ms\") go backwards"));
        }
        previous = ms;
    }
    // `previous` now holds the last command's time. For a ticket 60 s old the limit is 60 * 1000 +
    // 2000 = 62000 ms: 62000 passes, 62001 is refused.
    if (previous > (now - ticket->issuedAt) * 1000 + kClockSlackMs) {
        return std::make_pair(422, "the run's play time (" + std::to_string(previous / 1000) +
                                       " s) is longer than its ticket's age (" +
                                       std::to_string(now - ticket->issuedAt) + " s)");
    }
    return std::nullopt;
}

}  // namespace

// The later initialisers read m_content, because `content` may have been moved from by then.
// FindChecker throws when it finds no program, so construction fails at once and not at the first
// run.
RunCheck::RunCheck(IStore& store, std::filesystem::path content, std::filesystem::path checker,
                   std::chrono::milliseconds timeout)
    : m_store(store), m_content(content.empty() ? ResourceStore::DefaultRoot() : std::move(content)),
      m_contentHash(ContentHash::Of(m_content)),
      m_replays(checker.empty() ? ReplayLauncher::FindChecker() : std::move(checker), m_content, timeout) {}

RunCheck::Outcome RunCheck::Check(const std::string& uid, const std::string& logText, const Ranking& ranking) {
    Outcome outcome = Judge(uid, logText, ranking);
    switch (outcome.status) {
    case 201:
        ++m_accepted;
        break;
    case 400:
        ++m_notALog;
        break;
    case 403:
    case 409:
    case 422:
        ++m_refused;
        break;
    default:
        ++m_unchecked;
        break;
    }
    return outcome;
}

// The counters are read one after another, so a check that ends meanwhile may show in one figure
// and not in another.
RunCheck::Counts RunCheck::Outcomes() const {
    return {m_accepted.load(), m_refused.load(), m_notALog.load(), m_unchecked.load()};
}

RunCheck::Outcome RunCheck::Judge(const std::string& uid, const std::string& logText, const Ranking& ranking) {
    std::string error;
    const auto log = CommandLog::FromJson(logText, error);
    if (!log) {
        return {400, "not a run log: " + error, {}, false};
    }
    // Other tables could give the same commands another outcome, so such a log is refused before
    // any replay.
    if (log->content != m_contentHash) {
        return {422, "the run was played on other content (" + log->content + ") than this server's (" +
                         m_contentHash + ")",
                {}, false};
    }
    // Read once, so that the ticket's expiry, its age and the time stored with the run agree.
    const std::int64_t now = TokenSigner::Now();
    const bool ticketed = !log->ticket.empty();
    const auto ticket = ticketed ? RunTicket::Verify(ranking.tokens, log->ticket) : std::nullopt;
    // Comes before the replay, so a ticket that cannot rank does not cost a process.
    if (ticketed) {
        if (const auto problem = TicketProblem(*log, ticket ? &*ticket : nullptr, uid, now, ranking.ticketSeconds)) {
            return {problem->first, problem->second, {}, false};
        }
    }
    const auto line = m_replays.Replay(logText, error);
    const auto replayed = line ? ReplayCheckTool::Parse(*line) : std::nullopt;
    if (!replayed) {
        // A missing line and one that Parse cannot read both end in 503: neither says anything
        // about the run itself.
        return {503, "the run could not be checked: " + (line ? "the replay answered \"" + *line + "\"" : error), {},
                false};
    }
    if (!replayed->replayed) {
        return {422, "the run does not replay: " + replayed->error, {}, false};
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
    // A run without a ticket ends here as 201, with `ranked` false and its hashes and log empty;
    // it is not given to the store.
    if (!ticketed) {
        return outcome;
    }
    // With 48 s of animations and a share of 0.5 the least is 24000 ms: a last command at 23999 is
    // refused, one at 24000 passes.
    const auto minimumMs = static_cast<std::int64_t>(replayed->seconds * ranking.minPlayTimeShare * 1000.0);
    if (log->commandMs.back() < minimumMs) {
        return {422,
                "the run was played in " + std::to_string(log->commandMs.back()) + " ms, faster than its " +
                    std::to_string(static_cast<std::int64_t>(replayed->seconds * 1000.0)) + " ms of animations allow",
                {}, false};
    }
    // The ticket is kept only as a hash, and the log without it. The two hashes identify the
    // ticket and the game separately, so a fresh ticket does not make an old game new.
    outcome.run.ticketHash = RandomId::Sha256Hex(log->ticket);
    outcome.run.logHash = GameHash(*log);
    outcome.run.log = WatchableLog(logText);
    outcome.run.turn = replayed->turn;
    // `ticket` has a value here: TicketProblem refused the run otherwise.
    outcome.run.daily = ticket->daily;
    // The last gate, so a run refused earlier is not stored and does not use up its ticket. False
    // from the store is answered as a repeat.
    if (!m_store.AddRun(outcome.run)) {
        return {409, "this run (its ticket or its game) was posted before", {}, false};
    }
    outcome.ranked = true;
    return outcome;
}
