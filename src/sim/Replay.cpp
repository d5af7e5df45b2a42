#include "sim/Replay.h"

#include "command/ContentHash.h"
#include "command/StateDump.h"
#include "command/StateHash.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "sim/ScenarioRunner.h"
#include "sim/StateReport.h"
#include "stage/Stage.h"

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
    if (options.contentHash != log.content) {
        error = "the log was played on content " + log.content + ", but the content under " + content.string() +
                " is " + options.contentHash;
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
    // A run left by Retry ends on the figures it was left with: the log that
    // the retry closes holds those, and the retry itself starts afresh.
    const bool leftByRetry = !log.commands.empty() && log.commands.back() == Command::Retry();
    std::optional<std::pair<int, int>> leftWith;
    std::size_t played = 0;
    for (; played < log.commands.size() && !result.divergence; ++played) {
        const Command& command = log.commands[played];
        if (leftByRetry && played + 1 == log.commands.size()) {
            leftWith = {session->GetStage().Props().Score, session->GetStage().Props().Turn};
        }
        const CommandOutcome outcome = commands.Play(command);
        if (!outcome.error.empty()) {
            error = "commands[" + std::to_string(played) + "] " + command.ToJson().dump() + ": " + outcome.error;
            return std::nullopt;
        }
        const auto expected = log.HashAt(played);
        if (!expected) {
            continue;
        }
        const std::uint64_t got = session->Hashes().back().value_or(0);
        if (got != *expected) {
            result.divergence = Divergence{played, command, *expected, got};
        } else {
            ++result.hashesChecked;
        }
    }
    Stage& stage = session->GetStage();
    result.seconds = session->GetWorld().GetTime().time - start;
    result.state = StateReport::Of(*session, {{"commands", played}});
    result.rules = StateDump::Of(stage);
    result.hash = StateHash::Of(stage);
    result.score = leftWith ? leftWith->first : static_cast<int>(stage.Props().Score);
    result.turn = leftWith ? leftWith->second : static_cast<int>(stage.Props().Turn);
    result.matches = !result.divergence && result.score == log.finalScore && result.turn == log.finalTurn;
    return result;
}
