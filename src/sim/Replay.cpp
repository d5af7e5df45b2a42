#include "sim/Replay.h"

#include "command/ContentHash.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "sim/StateReport.h"
#include "stage/Stage.h"

std::optional<Replay::Result> Replay::Run(const CommandLog& log, const std::filesystem::path& content,
                                          std::string& error) {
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
    if (!session || !session->Start(log.seed, log.hero, error)) {
        return std::nullopt;
    }
    const float start = session->GetWorld().GetTime().time;
    PlayCommands commands(*session);
    Result result;
    const auto takeFigures = [&] {
        result.score = session->GetStage().Props().Score;
        result.turn = session->GetStage().Props().Turn;
    };
    // A run left by Retry ends on the figures it was left with: the log that
    // the retry closes holds those, and the retry itself starts afresh.
    const bool leftByRetry = !log.commands.empty() && log.commands.back() == Command::Retry();
    for (std::size_t i = 0; i < log.commands.size(); ++i) {
        if (leftByRetry && i + 1 == log.commands.size()) {
            takeFigures();
        }
        const CommandOutcome outcome = commands.Play(log.commands[i]);
        if (!outcome.error.empty()) {
            error = "commands[" + std::to_string(i) + "] " + log.commands[i].ToJson().dump() + ": " + outcome.error;
            return std::nullopt;
        }
    }
    if (!leftByRetry) {
        takeFigures();
    }
    result.seconds = session->GetWorld().GetTime().time - start;
    result.state = StateReport::Of(*session, {{"commands", log.commands.size()}});
    result.matches = result.score == log.finalScore && result.turn == log.finalTurn;
    return result;
}
