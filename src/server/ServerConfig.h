#pragma once

#include "server/HttpLimits.h"
#include "server/PasswordLimits.h"
#include "server/RunCheckBudget.h"
#include "server/StoreTimeouts.h"
#include "server/ThrottleLimits.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// How a TapcrawlServer is set up.
struct ServerConfig {
    // "sqlite:PATH" or "postgresql://...".
    std::string db;
    // The key that signs tokens; required, non-empty, never logged.
    std::string secret;
    std::string host = "127.0.0.1";
    int port = 0;  // 0 = any free port
    // A socket that already listens (bound on this process's behalf before
    // the server's code was loaded), served instead of binding host:port. The
    // server serves a copy of it; the caller still closes its own. -1 = none.
    int listenSocket = -1;
    // The content tables the run check replays with; empty = the shipped assets.
    std::filesystem::path contentDir;
    // Served at / when set (the browser build).
    std::optional<std::filesystem::path> staticDir;
    // Origins (scheme://host[:port]) whose pages may call the service from a
    // browser; empty = none but the service's own.
    std::vector<std::string> allowedOrigins;
    // Larger request bodies are refused with 413.
    std::size_t maxBodyBytes = 64 * 1024;
    // Deadlines, connection caps and header limits of the HTTP layer.
    HttpLimits http;
    // What one run check may cost.
    RunCheckBudget runCheck;
    // The platform ids of the nine achievements, FirstStep to VIP.
    std::vector<std::string> achievementIds = DefaultAchievementIds();
    // Cost of the password hashes; tests lower it.
    PasswordLimits passwordLimits = PasswordLimits::Interactive();
    // Lifetimes in seconds.
    std::int64_t tokenSeconds = 3600;
    std::int64_t idTokenSeconds = 600;
    std::int64_t refreshTokenSeconds = 60 * 24 * 3600;
    // How long a run ticket may be played on before its run is posted (a run may be resumed days later).
    std::int64_t runTicketSeconds = 14 * 24 * 3600;
    // A ranking run's play time must reach this share of the time its
    // replay's animations take; real play, with a person's pauses, is well above it.
    double minPlayTimeShare = 0.5;
    // How fast one client may go.
    ThrottleLimits throttles;
    // How long a call to the database may take.
    StoreTimeouts storeTimeouts;
    // Receives one line per request (method, path, status); none when empty.
    std::function<void(const std::string&)> requestLog;
    // Receives the access log: one JSON line per request (see AccessLog); none when empty.
    std::function<void(const std::string&)> accessLog;

    static std::vector<std::string> DefaultAchievementIds() {
        return {"first_step",        "first_hunting", "first_retry",    "first_stage_clear", "expert",
                "zombie_hunter",     "coin_collector", "challenge_stage", "vip"};
    }
};
