#pragma once

#include "server/DailyChallenge.h"
#include "server/IStore.h"
#include "server/PasswordHasher.h"
#include "server/RunCheck.h"
#include "server/ServerMetrics.h"
#include "server/ServerConfig.h"
#include "server/StoreHealth.h"
#include "server/Throttles.h"
#include "server/TokenSigner.h"

// What the route handlers share: the settings, the store and the checkers.
// Everything here is safe to use from several serving threads at once.
struct ApiContext {
    const ServerConfig& config;
    IStore& store;
    const TokenSigner& tokens;
    const PasswordHasher& passwords;
    RunCheck& runs;
    ServerMetrics& metrics;
    const DailyChallenge& daily;
    // Made from the settings and the store when the context is.
    Throttles throttles{config.throttles};
    StoreHealth health{store};
};
