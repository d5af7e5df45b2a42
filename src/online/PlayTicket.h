#pragma once

#include <cstdint>
#include <string>

// A run ticket the service issued to the signed-in player: the seed it chose
// for the next run with `hero`, and the signed text the run's log carries
// so that the run may rank.
struct PlayTicket {
    std::string uid;
    int hero = 0;
    std::uint64_t seed = 0;
    std::string text;
    // How long the service takes runs on it, in seconds.
    std::int64_t expiresIn = 0;
};
