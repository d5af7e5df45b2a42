#include "server/RunCheck.h"

#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/RandomId.h"
#include "server/TokenSigner.h"

namespace {

constexpr std::chrono::milliseconds kReplayDeadline{30000};

}  // namespace

RunCheck::RunCheck(IStore& store, std::filesystem::path content, std::filesystem::path program)
    : m_store(store), m_content(content.empty() ? ResourceStore::DefaultRoot() : std::move(content)),
      m_contentHash(ContentHash::Of(m_content)), m_replay(std::move(program), m_content, kReplayDeadline) {}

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
    const auto replayed = m_replay.Check(logText, error);
    if (!replayed) {
        return {503, "the run could not be checked: " + error, {}};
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
