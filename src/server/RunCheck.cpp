#include "server/RunCheck.h"

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/RandomId.h"
#include "server/ReplayCheckTool.h"
#include "server/TokenSigner.h"

RunCheck::RunCheck(IStore& store, std::filesystem::path content, std::filesystem::path checker,
                   std::chrono::milliseconds timeout)
    : m_store(store), m_content(content.empty() ? ResourceStore::DefaultRoot() : std::move(content)),
      m_contentHash(ContentHash::Of(m_content)),
      m_replays(checker.empty() ? ReplayLauncher::FindChecker() : std::move(checker), m_content, timeout) {}

RunCheck::Outcome RunCheck::Check(const std::string& uid, const std::string& logText) {
    Outcome outcome = Judge(uid, logText);
    switch (outcome.status) {
    case 201:
        ++m_accepted;
        break;
    case 400:
        ++m_notALog;
        break;
    case 422:
        ++m_refused;
        break;
    default:
        ++m_unchecked;
        break;
    }
    return outcome;
}

RunCheck::Counts RunCheck::Outcomes() const {
    return {m_accepted.load(), m_refused.load(), m_notALog.load(), m_unchecked.load()};
}

RunCheck::Outcome RunCheck::Judge(const std::string& uid, const std::string& logText) {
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
    const auto line = m_replays.Replay(logText, error);
    const auto replayed = line ? ReplayCheckTool::Parse(*line) : std::nullopt;
    if (!replayed) {
        return {503, "the run could not be checked: " + (line ? "the replay answered \"" + *line + "\"" : error), {}};
    }
    if (!replayed->replayed) {
        return {422, "the run does not replay: " + replayed->error, {}};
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
