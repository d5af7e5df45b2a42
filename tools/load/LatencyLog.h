#pragma once

#include "RequestKind.h"

#include <array>
#include <cstddef>
#include <vector>

// Latencies of the requests one worker made, by kind; merged after a phase.
class LatencyLog {
public:
    struct Summary {
        std::size_t count = 0;
        std::size_t failures = 0;
        double p50Ms = 0;
        double p99Ms = 0;
        double maxMs = 0;
    };

    void Add(eRequestKind kind, double ms) { m_samples[Index(kind)].push_back(ms); }
    void AddFailure(eRequestKind kind) { ++m_failures[Index(kind)]; }
    void Merge(const LatencyLog& other);

    // Percentiles by nearest rank over the answered requests.
    Summary Of(eRequestKind kind) const;
    // All kinds together.
    Summary Total() const;

private:
    static std::size_t Index(eRequestKind kind) { return static_cast<std::size_t>(kind); }
    static Summary Summarise(std::vector<double> samples, std::size_t failures);

    std::array<std::vector<double>, kRequestKindCount> m_samples;
    std::array<std::size_t, kRequestKindCount> m_failures{};
};
