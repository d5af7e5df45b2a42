/*
 * Turns a bot's name into a fresh instance owned by the caller; each name listed here is one
 * Create accepts.
 */
#include "sim/Bots.h"

#include "sim/GreedyBot.h"
#include "sim/RandomBot.h"

std::vector<std::string> Bots::Names() { return {std::string(RandomBot::kName), std::string(GreedyBot::kName)}; }

std::unique_ptr<IBot> Bots::Create(std::string_view name) {
    if (name == RandomBot::kName) {
        return std::make_unique<RandomBot>();
    }
    if (name == GreedyBot::kName) {
        return std::make_unique<GreedyBot>();
    }
    return nullptr;
}
