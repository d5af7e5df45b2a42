#pragma once

#include "command/CommandLog.h"
#include "engine/ResourceStore.h"
#include "server/RunTicket.h"
#include "server/ServerFixture.h"
#include "server/TokenSigner.h"
#include "sim/Replay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Run logs as a player posts them to the fixture's service.
namespace TicketedRun {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kTenMinutesMs = 600000;

// `log` as a run played on a ticket issued `age` seconds ago by the fixture's
// service (a daily ticket of `daily` when it names a day), its commands
// spread evenly over `playMs`.
inline CommandLog OnTicket(CommandLog log, const std::string& uid, std::int64_t age, std::int64_t playMs,
                           const std::string& daily = "") {
    log.ticket =
        RunTicket{uid, log.seed, log.hero, TokenSigner::Now() - age, daily}.Sign(TokenSigner(ServerFixture::kSecret));
    log.commandMs.clear();
    for (std::size_t i = 0; i < log.commands.size(); ++i) {
        const auto share = static_cast<std::int64_t>(i + 1);
        log.commandMs.push_back(playMs * share / static_cast<std::int64_t>(log.commands.size()));
    }
    return log;
}

// The first `count` commands of `log`, with the figures a replay of them ends on.
inline CommandLog Prefix(CommandLog log, std::size_t count) {
    log.commands.resize(count);
    std::string error;
    const auto replayed = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    EXPECT_TRUE(replayed) << error;
    log.finalScore = replayed ? replayed->score : 0;
    log.finalTurn = replayed ? replayed->turn : 0;
    return log;
}

}  // namespace TicketedRun
