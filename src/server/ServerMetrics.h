#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

// What the service counts for /metrics, in Prometheus' text format: answers
// by method, route and status with their latencies, throttled requests by
// route, store errors, run checks by outcome and the HTTP layer's
// connections. Safe to use from every thread.
class ServerMetrics {
public:
    // Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 14> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1,
                                                        0.25,  0.5,    1,     2.5,  5,     10,   30};

    // Figures kept elsewhere, read when the metrics are asked for.
    struct Gauges {
        std::size_t openConnections = 0;
        std::size_t refusedConnections = 0;
        // Run checks by outcome: accepted (201), refused (422), not a run log (400), not checked (503).
        std::uint64_t runsAccepted = 0;
        std::uint64_t runsRefused = 0;
        std::uint64_t runsNotALog = 0;
        std::uint64_t runsUnchecked = 0;
    };

    // Shows a throttle count for each of `routes` (patterns), 0 until one is throttled.
    void ListRoutes(const std::vector<std::string>& routes);

    // One answer; `route` is "" when no route took the request.
    void CountRequest(const std::string& method, const std::string& route, int status, double seconds);
    // A request refused by a throttle before its route ran.
    void CountThrottled(const std::string& route);
    // A request that failed on an error of the store.
    void CountStoreError();

    std::string Render(const Gauges& gauges) const;

private:
    struct Latency {
        std::array<std::uint64_t, kBuckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex m_mutex;
    std::map<std::tuple<std::string, std::string, int>, std::uint64_t> m_requests;
    std::map<std::pair<std::string, std::string>, Latency> m_latencies;
    std::map<std::string, std::uint64_t> m_throttled;
    std::uint64_t m_storeErrors = 0;
};
