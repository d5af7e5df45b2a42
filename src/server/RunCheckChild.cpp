/*
 * Turns one command log read from a stream into a single answer line, replaying it only once it
 * has parsed.
 */
#include "server/RunCheckChild.h"

#include "command/CommandLog.h"
#include "sim/Replay.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <string>

int RunCheckChild::Main(std::istream& in, std::ostream& out, const std::filesystem::path& content) {
    // Reads to end of input, so it waits until the parent shuts down its sending side.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto log = CommandLog::FromJson(text, error);
    if (!log) {
        out << "error not a run log: " << error << '\n';
        return 0;
    }
    const auto result = Replay::Run(*log, content, error);
    if (result) {
        out << "ok " << (result->matches ? 1 : 0) << ' ' << result->score << ' ' << result->turn << '\n';
    } else {
        out << "error " << error << '\n';
    }
    out.flush();
    return 0;
}
