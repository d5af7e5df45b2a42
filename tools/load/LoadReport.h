#pragma once

#include "LoadDriver.h"

#include <iosfwd>
#include <string>

// The figures of one load run: per request kind, the service's count,
// failures, rate and p50/p99 beside the same work done on the store directly.
class LoadReport {
public:
    // Latency goal of the service, at the 99th percentile.
    static constexpr double kGoalP99Ms = 20.0;
    // The service keeps at least this share of the store's own throughput.
    static constexpr double kGoalRatio = 0.5;

    static void PrintPhase(std::ostream& out, const std::string& title, const LoadDriver::Result& service,
                           const LoadDriver::Result* store);
    static void PrintRunChecks(std::ostream& out, const LoadDriver::Result& runs);
    // The goals on the mixed phase; false when one is missed.
    static bool PrintGoals(std::ostream& out, const LoadDriver::Result& service, const LoadDriver::Result& store);
};
