/*
 * Plays bot runs one after another in a single session and collects each run's command log as
 * JSON. Between runs only the seed argument changes, while the session and the bot are reused.
 */
#include "RunLogMaker.h"

#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/PlaySession.h"

#include <stdexcept>

std::vector<std::string> RunLogMaker::Make(std::size_t count, std::uint64_t firstSeed, int hero) {
    std::vector<std::string> logs;
    // Returns before the session is opened, so a count of 0 costs nothing and cannot fail.
    if (count == 0) {
        return logs;
    }
    std::string error;
    SessionOptions options;
    options.capture = false;
    auto session = PlaySession::Open(options, error);
    if (!session) {
        throw std::runtime_error("cannot open a play session: " + error);
    }
    auto bot = Bots::Create("greedy");
    for (std::size_t i = 0; i < count; ++i) {
        CommandLog log;
        if (!BotRun::Play(*session, *bot, firstSeed + i, hero, error, &log)) {
            throw std::runtime_error("a bot run did not finish: " + error);
        }
        logs.push_back(log.ToJson());
    }
    return logs;
}
