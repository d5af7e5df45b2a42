#pragma once

#include "ILoadTarget.h"
#include "LatencyLog.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Runs one phase of load: `workers` threads, each with its own target, take
// request numbers from one counter until `requests` were made or `limit`
// passed. Request n is the kind mix[n % mix] for the player n / mix (round
// robin), so each player's requests are made in the mix's order and no two
// workers share a request.
class LoadDriver {
public:
    struct Plan {
        std::size_t workers = 8;
        std::size_t requests = 0;
        std::chrono::duration<double> limit{60.0};
        // Requests per second over all workers; 0 = each worker sends as soon as it is answered.
        double rate = 0;
        std::vector<eRequestKind> mix;
        // CPUs the worker threads run on; empty = any.
        std::vector<int> cpus;
    };

    struct Result {
        LatencyLog latencies;
        double seconds = 0;
        // Requests per second over the phase, all kinds.
        double Rate() const;
    };

    using TargetFactory = std::function<std::unique_ptr<ILoadTarget>(int worker)>;

    static Result Run(const Plan& plan, std::vector<LoadPlayer>& players, const TargetFactory& makeTarget);
};
