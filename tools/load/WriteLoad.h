#pragma once

#include "LatencyLog.h"

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// Write load for failover drills: players write their own record over and
// over (a growing gold count) for a while, each player on one connection in
// order; afterwards every record is read back, and a record older than the
// last write the service acknowledged is a lost write. The latencies are
// kept per second, so that a failover shows as the seconds it took.
class WriteLoad {
public:
    struct Plan {
        std::string host;
        int port = 0;
        std::size_t players = 200;
        std::size_t connections = 16;
        std::chrono::duration<double> length{20.0};
    };

    struct Second {
        std::size_t answered = 0;
        std::size_t failed = 0;
        double p99Ms = 0;
    };

    struct Result {
        std::vector<Second> seconds;
        LatencyLog::Summary total;
        double elapsed = 0;
        std::size_t players = 0;
        // Records read back older than their last acknowledged write.
        std::size_t lost = 0;
        // Records that could not be read back at all.
        std::size_t unread = 0;
    };

    // Throws std::runtime_error when the players cannot sign in.
    static Result Run(const Plan& plan);
    // The timeline, the totals and the verdict; false when a write was lost or a record unread.
    static bool Print(std::ostream& out, const Plan& plan, const Result& result);
};
