#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Where the hosted services are for this process: the base URL of a
// tapcrawl-server (the embedded one or a shared one) and the player's data
// folder, in which the sign-in credentials are kept. Without an endpoint the
// game has no hosted services: the start-up jobs find no instances.
class CloudEndpoint {
public:
    struct Timeouts {
        int connectMs = 3000;
        int readMs = 8000;
        int writeMs = 8000;
    };

    // `serviceName` names the service the player signs in to, for the
    // sign-ins kept in the data folder; empty: the base URL.
    static void Configure(std::string baseUrl, std::filesystem::path dataDir, std::string serviceName = {});
    static void Clear();
    static bool IsConfigured();
    static std::string BaseUrl();
    // The name a sign-in is kept under: the embedded service listens on
    // another port at every launch, so it is named apart from its address,
    // and a sign-in on it holds from launch to launch.
    static std::string ServiceName();
    static std::filesystem::path DataDir();
    // Grows with every Configure, so the service instances know to start afresh.
    static std::uint64_t Generation();

    // A vanished server fails a request after these; tests shorten them.
    static Timeouts GetTimeouts();
    static void SetTimeouts(Timeouts timeouts);
};
