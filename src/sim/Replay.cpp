/*
 * Plays a logged run again from its seed and hero and compares the state hashes on the way. Run
 * sends the commands through a play session and its stage, while OnRules applies them to the bare
 * rules state. Both first require the same content fingerprint, then stop at the first differing
 * hash and report the state reached there. An empty result with an error means the log could not
 * be played; a divergence is a normal result that says where the two runs part.
 */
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
    // The order matters: Start deals the first board, and only then can the given cards be placed
    // on it. Whichever step fails, the later ones are skipped.
    if (!session || !session->Start(log.seed, log.hero, error) ||
        (!board.empty() && !ScenarioRunner::PlaceBoard(*session, board, error))) {
        return std::nullopt;
    }
    const float start = session->GetWorld().GetTime().time;
    Result result;
    PlayCommands commands(*session);
    // A run left by Retry ends on the figures it was left with: the log that
    // the retry closes holds those, and the retry itself starts afresh.
    const bool leftByRetry = !log.commands.empty() && log.commands.back() == Command::Retry();
    std::optional<std::pair<int, int>> leftWith;
    std::size_t played = 0;
    for (; played < log.commands.size() && !result.divergence; ++played) {
        const Command& command = log.commands[played];
        // The figures are taken just before the last command, while the run still has them. In a
        // log of five commands ending in a retry, that is when `played` is 4.
        if (leftByRetry && played + 1 == log.commands.size()) {
            leftWith = {session->GetStage().Props().Score, session->GetStage().Props().Turn};
        }
        const CommandOutcome outcome = commands.Play(command);
        // This covers a stage that did not come to rest as well as a refused command; either one
        // ends the replay without a result.
        if (!outcome.error.empty()) {
            error = "commands[" + std::to_string(played) + "] " + command.ToJson().dump() + ": " + outcome.error;
            return std::nullopt;
        }
        const auto expected = log.HashAt(played);
        // A command logged without a hash is still played but not compared, so `hashesChecked` can
        // be lower than the number of commands.
        if (!expected) {
            continue;
        }
        // Play has just recorded this command, so the last entry belongs to it. The session hashes
        // by default and a stage not at rest has returned above, so a hash is present here.
        const std::uint64_t got = session->Hashes().back().value_or(0);
        if (got != *expected) {
            // Setting the divergence ends the loop, but `played` still goes up once more. A
            // mismatch at index 3 is reported with 4 commands played.
            result.divergence = Divergence{played, command, *expected, got};
        } else {
            ++result.hashesChecked;
        }
    }
    Stage& stage = session->GetStage();
    // Simulated time on the world's clock, counted from after the board was set, not the time the
    // replay took to compute.
    result.seconds = session->GetWorld().GetTime().time - start;
    result.state = StateReport::Of(*session, {{"commands", played}});
    result.rules = StateDump::Of(stage);
    result.hash = StateHash::Of(stage);
    result.score = leftWith ? leftWith->first : static_cast<int>(stage.Props().Score);
    result.turn = leftWith ? leftWith->second : static_cast<int>(stage.Props().Turn);
    // Equal hashes alone are not enough: the final score and turn must agree too. This also gives
    // a log without hashes something to be judged by.
    result.matches = !result.divergence && result.score == log.finalScore && result.turn == log.finalTurn;
    return result;
}

std::optional<Replay::Result> Replay::OnRules(const CommandLog& log, const std::filesystem::path& content,
                                              std::string& error, const std::vector<Scenario::Card>& board) {
    const std::string contentHash = ContentHash::Of(content);
    if (!SameContent(log, content, contentHash, error)) {
        return std::nullopt;
    }
    // The session is opened for the tables it loads into GVar::Data(). Start is not called on it,
    // so no play screen is built and no frame is stepped.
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
            // A kind without a table yields an empty list, so every index fails for it. With four
            // records, 0 to 3 are accepted. The hero's own cell is refused, so that no card is
            // laid over the hero.
            if (card.index < 0 || card.index >= static_cast<int>(records.size()) || card.cell == run.Hero()->cell) {
                error = "the board card on " + CellText(card.cell) + " does not fit";
                return std::nullopt;
            }
            cards.emplace_back(card.cell, records[static_cast<std::size_t>(card.index)].get());
        }
        // The cards are placed together once all of them have passed, and after Start, whose board
        // they change.
        rules::Rules::PlaceCards(run, cards);
    }
    Result result;
    rules::RuleEvents events;
    // A run left by Retry ends on the figures it was left with, as on the play screen.
    const bool leftByRetry = !log.commands.empty() && log.commands.back() == Command::Retry();
    std::optional<std::pair<int, int>> leftWith;
    std::size_t played = 0;
    for (; played < log.commands.size() && !result.divergence; ++played) {
        const Command& command = log.commands[played];
        if (leftByRetry && played + 1 == log.commands.size()) {
            leftWith = {run.counters.score, run.counters.turn};
        }
        // The refusal tests as true when the rules turn the command down, and its message then
        // becomes the error.
        if (const rules::Refusal refusal = rules::Rules::ApplyCommand(run, command, events)) {
            error = "commands[" + std::to_string(played) + "] " + command.ToJson().dump() + ": " + refusal.message;
            return std::nullopt;
        }
        // The state is hashed only where the log has a hash to compare with.
        if (const auto expected = log.HashAt(played)) {
            const std::uint64_t got = StateHash::Of(run);
            if (got != *expected) {
                result.divergence = Divergence{played, command, *expected, got};
            } else {
                ++result.hashesChecked;
            }
        }
    }
    result.state = StateReport::Of(run, {{"commands", played}});
    result.rules = StateDump::Of(run);
    result.hash = StateHash::Of(run);
    result.score = leftWith ? leftWith->first : run.counters.score;
    result.turn = leftWith ? leftWith->second : run.counters.turn;
    // The same test as in Run, so both ways of replaying a log can be compared by their results.
    result.matches = !result.divergence && result.score == log.finalScore && result.turn == log.finalTurn;
    return result;
}
