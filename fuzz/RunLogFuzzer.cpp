// Fuzzes run logs the way the service meets them: read as a command log,
// then (on this build's own content, at most a few dozen commands) replayed
// and timed on the plain rules as a run check does. No log may crash the
// reader or the rules, a log that reads writes back to one that reads the
// same, and a replay ends the same way, in the same game time, every time.
#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/RuleContentCache.h"
#include "server/RuleReplay.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kMaxCommands = 40;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string content = ContentHash::Of(ResourceStore::DefaultRoot());
    static const auto rules = RuleContentCache::Of(ResourceStore::DefaultRoot(), content);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto log = CommandLog::FromJson(text, error);
    if (!log) {
        Require(!error.empty());
        return 0;
    }
    const std::string written = log->ToJson();
    const auto again = CommandLog::FromJson(written, error);
    Require(again && again->ToJson() == written);

    if (log->commands.size() > kMaxCommands) {
        log->commands.resize(kMaxCommands);
    }
    const auto first = RuleReplay::Run(*rules, *log, {}, error);
    const auto second = RuleReplay::Run(*rules, *log, {}, error);
    // Without a deadline or a stop every replay comes to an answer.
    Require(first && second);
    Require(first->replayed == second->replayed && first->matches == second->matches &&
            first->score == second->score && first->turn == second->turn && first->seconds == second->seconds &&
            first->error == second->error);
    Require(first->replayed ? first->seconds >= 0.0 && first->error.empty() : !first->error.empty());
    return 0;
}
