#pragma once

#include <cstdint>
#include <optional>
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
    // The UTC date of the daily challenge the ticket was issued for; "" for an ordinary run.
    std::string daily;
};

// The answer to a daily ticket: the ticket, or that the player's attempt of the day is used.
struct DailyTicketAnswer {
    std::optional<PlayTicket> ticket;
    bool used = false;
};
