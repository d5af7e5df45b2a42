#pragma once

#include "LoadDriver.h"

#include <iosfwd>
#include <optional>
#include <string>

// The figures of one load run: per request kind, the service's count,
// failures, rate and p50/p99 beside the same work done on the store directly.
class LoadReport {
public:
    // Latency goal of the service, at the 99th percentile.
    static constexpr double kGoalP99Ms = 20.0;
    // The service keeps at least this share of the store's own throughput.
    static constexpr double kGoalRatio = 0.5;
    // A run check costs at most this many /healthz round trips on the same connection.
    static constexpr double kGoalRunCheckHealthRatio = 5.0;

    // The run-check phases: one connection with a /healthz after each
    // check, then every connection at once with the server's CPU time.
    struct RunChecks {
        LoadDriver::Result serial;
        LoadDriver::Result parallel;
        std::size_t connections = 0;
        // None when the server is not one this run started (--target).
        std::optional<double> serverCpuSeconds;
    };

    static void PrintPhase(std::ostream& out, const std::string& title, const LoadDriver::Result& service,
                           const LoadDriver::Result* store);
    // False when a run check costs more than the goal's /healthz round trips.
    static bool PrintRunChecks(std::ostream& out, const RunChecks& runs);
    // The goals on the mixed phase; false when one is missed.
    static bool PrintGoals(std::ostream& out, const LoadDriver::Result& service, const LoadDriver::Result& store);
};
