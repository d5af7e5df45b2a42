// Fuzzes run logs the way the service meets them: read as a command log,
// then (on this build's own content, at most a few dozen commands) replayed
// and timed headlessly as a run check does. No log may crash the reader or
// the rules, a log that reads writes back to one that reads the same, and a
// replay ends the same way, in the same game time, every time.
#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/ReplayCheckTool.h"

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

    // Played on this build's content, so the rules see the commands.
    log->content = content;
    if (log->commands.size() > kMaxCommands) {
        log->commands.resize(kMaxCommands);
    }
    const std::string played = log->ToJson();
    const auto first = ReplayCheckTool::Replay(played, ResourceStore::DefaultRoot());
    const auto second = ReplayCheckTool::Replay(played, ResourceStore::DefaultRoot());
    Require(ReplayCheckTool::Format(first) == ReplayCheckTool::Format(second));
    Require(first.replayed ? first.seconds >= 0.0 : !first.error.empty());
    const auto parsed = ReplayCheckTool::Parse(ReplayCheckTool::Format(first));
    Require(parsed && parsed->replayed == first.replayed && parsed->score == first.score);
    return 0;
}
