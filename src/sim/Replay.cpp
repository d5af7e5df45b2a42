#include "sim/Replay.h"

#include "command/ContentHash.h"
#include "command/StateDump.h"
#include "command/StateHash.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "sim/ScenarioRunner.h"
#include "sim/StateReport.h"
#include "stage/Stage.h"

namespace {

// Whether the log was played on the content under `content`, whose fingerprint is `hash`.
bool SameContent(const CommandLog& log, const std::filesystem::path& content, const std::string& hash,
                 std::string& error) {
    if (hash != log.content) {
        error = "the log was played on content " + log.content + ", but the content under " + content.string() +
                " is " + hash;
        return false;
    }
    return true;
}

std::string CellText(CellIndex cell) { return "[" + std::to_string(cell.row) + ", " + std::to_string(cell.col) + "]"; }

// Plays the log's commands through `play` (which answers why one does not
// apply, empty when it does), comparing the state hash `hash()` after every
// command the log holds one for and stopping after the first that differs.
// The replay's figures then come from `figures()` ({score, turn}), or those a
// run left by Retry was left with: the log the retry closes holds those, and
// the retry itself starts afresh. False with `error` set when a command does not apply.
template <typename Play, typename Hash, typename Figures>
bool PlayLog(const CommandLog& log, Replay::Result& result, std::size_t& played, std::string& error, Play&& play,
             Hash&& hash, Figures&& figures) {
    const bool leftByRetry = !log.commands.empty() && log.commands.back() == Command::Retry();
    std::optional<std::pair<int, int>> leftWith;
    for (played = 0; played < log.commands.size() && !result.divergence; ++played) {
        const Command& command = log.commands[played];
        if (leftByRetry && played + 1 == log.commands.size()) {
            leftWith = figures();
        }
        if (const std::string refused = play(command); !refused.empty()) {
            error = "commands[" + std::to_string(played) + "] " + command.ToJson().dump() + ": " + refused;
            return false;
        }
        if (const auto expected = log.HashAt(played)) {
            const std::uint64_t got = hash();
            if (got != *expected) {
                result.divergence = Replay::Divergence{played, command, *expected, got};
            } else {
                ++result.hashesChecked;
            }
        }
    }
    const std::pair<int, int> last = leftWith.value_or(figures());
    result.score = last.first;
    result.turn = last.second;
    result.matches = !result.divergence && result.score == log.finalScore && result.turn == log.finalTurn;
    return true;
}

}  // namespace

std::string Replay::Divergence::Describe() const {
    return "commands[" + std::to_string(index) + "] " + command.ToJson().dump() + ": the state hash is " +
           StateHash::ToText(got) + ", the log has " + StateHash::ToText(expected);
}

std::optional<Replay::Result> Replay::Run(const CommandLog& log, const std::filesystem::path& content,
                                          std::string& error, const std::vector<Scenario::Card>& board) {
    SessionOptions options;
    options.content = content;
    options.contentHash = ContentHash::Of(content);
    options.capture = false;
    if (!SameContent(log, content, options.contentHash, error)) {
        return std::nullopt;
    }
    auto session = PlaySession::Open(options, error);
    if (!session || !session->Start(log.seed, log.hero, error) ||
        (!board.empty() && !ScenarioRunner::PlaceBoard(*session, board, error))) {
        return std::nullopt;
    }
    const float start = session->GetWorld().GetTime().time;
    Result result;
    PlayCommands commands(*session);
    Stage& stage = session->GetStage();
    std::size_t played = 0;
    const bool applied = PlayLog(
        log, result, played, error, [&](const Command& command) { return commands.Play(command).error; },
        [&] { return session->Hashes().back().value_or(0); },
        [&] { return std::pair{stage.Props().Score, stage.Props().Turn}; });
    if (!applied) {
        return std::nullopt;
    }
    result.seconds = session->GetWorld().GetTime().time - start;
    result.state = StateReport::Of(*session, {{"commands", played}});
    result.rules = StateDump::Of(stage);
    result.hash = StateHash::Of(stage);
    return result;
}

std::optional<Replay::Result> Replay::OnRules(const CommandLog& log, const std::filesystem::path& content,
                                              std::string& error, const std::vector<Scenario::Card>& board) {
    const std::string contentHash = ContentHash::Of(content);
    if (!SameContent(log, content, contentHash, error)) {
        return std::nullopt;
    }
    const auto session = PlaySession::Open(SessionOptions::ForBatch(content, contentHash), error);
    if (!session) {
        return std::nullopt;
    }
    const rules::RuleContent rulesContent(GVar::Data());
    rules::Run run(rulesContent);
    if (!rules::Rules::Start(run, log.seed, log.hero)) {
        error = "no hero has the id " + std::to_string(log.hero);
        return std::nullopt;
    }
    if (!board.empty()) {
        std::vector<std::pair<CellIndex, const DataCard*>> cards;
        for (const Scenario::Card& card : board) {
            const auto table = GVar::Data().Cards.Find(card.kind);
            const auto records = table ? table->GetJson() : std::vector<DataCardRef>{};
            if (card.index < 0 || card.index >= static_cast<int>(records.size()) || card.cell == run.Hero()->cell) {
                error = "the board card on " + CellText(card.cell) + " does not fit";
                return std::nullopt;
            }
            cards.emplace_back(card.cell, records[static_cast<std::size_t>(card.index)].get());
        }
        rules::Rules::PlaceCards(run, cards);
    }
    Result result;
    rules::RuleEvents events;
    std::size_t played = 0;
    const bool applied = PlayLog(
        log, result, played, error,
        [&](const Command& command) { return rules::Rules::ApplyCommand(run, command, events).message; },
        [&] { return StateHash::Of(run); }, [&] { return std::pair{run.counters.score, run.counters.turn}; });
    if (!applied) {
        return std::nullopt;
    }
    result.state = StateReport::Of(run, {{"commands", played}});
    result.rules = StateDump::Of(run);
    result.hash = StateHash::Of(run);
    return result;
}
