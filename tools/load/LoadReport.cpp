/*
 * Formats the results of finished phases as text tables and goal lines; it measures nothing
 * itself. PrintPhase builds each row from Line for the service and, when a store result is given,
 * puts StoreColumns for the same kind beside it. The two goal printers also return whether their
 * goals were met and leave it to the caller what a miss means. Divisions here are guarded against
 * a zero divisor, so an empty phase does not print inf or nan.
 */
#include "LoadReport.h"

#include <cstdio>
#include <ostream>

namespace {

std::string Line(const char* name, const LatencyLog::Summary& s, double seconds) {
    char text[160];
    // The rate counts answered requests only: 30000 of them in 60 s print as 500.
    std::snprintf(text, sizeof text, "%-11s %8zu %6zu %10.0f %8.2f %8.2f", name, s.count, s.failures,
                  seconds > 0 ? static_cast<double>(s.count) / seconds : 0.0, s.p50Ms, s.p99Ms);
    return text;
}

std::string StoreColumns(const LatencyLog::Summary& service, double serviceSeconds, const LatencyLog::Summary& s,
                         double seconds) {
    const double storeRate = seconds > 0 ? static_cast<double>(s.count) / seconds : 0.0;
    // The last column is service rate over store rate: 4000 against 8000 requests per second
    // prints 0.50. Each rate uses its own phase's seconds, as the two phases can differ in length.
    const double serviceRate = serviceSeconds > 0 ? static_cast<double>(service.count) / serviceSeconds : 0.0;
    char text[120];
    std::snprintf(text, sizeof text, " | %10.0f %8.2f %8.2f | %5.2f", storeRate, s.p50Ms, s.p99Ms,
                  storeRate > 0 ? serviceRate / storeRate : 0.0);
    return text;
}

}  // namespace

void LoadReport::PrintPhase(std::ostream& out, const std::string& title, const LoadDriver::Result& service,
                            const LoadDriver::Result* store) {
    out << title << " (service " << service.seconds << " s"
        << (store ? ", store " + std::to_string(store->seconds) + " s" : std::string()) << ")\n";
    out << "kind         service    fail      req/s   p50 ms   p99 ms"
        << (store ? " |  store req/s   p50 ms   p99 ms | ratio" : "") << "\n";
    for (std::size_t i = 0; i < kRequestKindCount; ++i) {
        const auto kind = static_cast<eRequestKind>(i);
        const auto s = service.latencies.Of(kind);
        // A kind outside this phase's mix has neither answers nor failures and gets no row; one
        // with failures alone still shows.
        if (s.count + s.failures == 0) {
            continue;
        }
        out << Line(RequestKindName(kind), s, service.seconds);
        if (store) {
            out << StoreColumns(s, service.seconds, store->latencies.Of(kind), store->seconds);
        }
        out << "\n";
    }
    const auto total = service.latencies.Total();
    out << Line("all", total, service.seconds);
    if (store) {
        out << StoreColumns(total, service.seconds, store->latencies.Total(), store->seconds);
    }
    out << "\n";
}

bool LoadReport::PrintRunChecks(std::ostream& out, const RunChecks& runs) {
    const auto check = runs.serial.latencies.Of(eRequestKind::RunCheck);
    const auto health = runs.serial.latencies.Of(eRequestKind::Health);
    const double ratio = health.p50Ms > 0 ? check.p50Ms / health.p50Ms : 0.0;
    // Medians are compared, so a few slow checks do not decide the goal: 6 ms against a /healthz
    // of 1.5 ms is 4.0 and meets it. With no accepted check the goal is missed, whatever the
    // ratio.
    const bool ratioMet = check.count > 0 && ratio <= kGoalRunCheckHealthRatio;
    char text[320];
    std::snprintf(text, sizeof text,
                  "run checks on one connection: %zu accepted, %zu failed, p50 %.3f ms, p99 %.3f ms; "
                  "/healthz on it p50 %.3f ms\n",
                  check.count, check.failures, check.p50Ms, check.p99Ms, health.p50Ms);
    out << text;
    std::snprintf(text, sizeof text, "goal: a run check costs %.1f /healthz round trips (<= %.0f: %s)\n", ratio,
                  kGoalRunCheckHealthRatio, ratioMet ? "met" : "MISSED");
    out << text;
    const auto parallel = runs.parallel.latencies.Of(eRequestKind::RunCheck);
    std::snprintf(text, sizeof text,
                  "run checks over %zu connections: %zu accepted, %zu failed, %.1f per second, p50 %.2f ms, p99 %.2f ms\n",
                  runs.connections, parallel.count, parallel.failures, runs.parallel.Rate(), parallel.p50Ms,
                  parallel.p99Ms);
    out << text;
    // Checks divided by CPU seconds give a per-core rate: 200 checks in 4 s of CPU time are 50. A
    // zero reading takes the other branch, as it cannot be a divisor.
    if (runs.serverCpuSeconds && *runs.serverCpuSeconds > 0) {
        std::snprintf(text, sizeof text, "server CPU %.2f s: %.0f verified runs per second per core\n",
                      *runs.serverCpuSeconds, static_cast<double>(parallel.count) / *runs.serverCpuSeconds);
    } else {
        std::snprintf(text, sizeof text, "server CPU time not known (a server this run did not start)\n");
    }
    out << text;
    return ratioMet;
}

bool LoadReport::PrintGoals(std::ostream& out, const LoadDriver::Result& service, const LoadDriver::Result& store) {
    const double ratio = store.Rate() > 0 ? service.Rate() / store.Rate() : 0.0;
    const double p99 = service.latencies.Total().p99Ms;
    // A ratio of exactly 0.50 meets its goal, while a p99 of exactly 20 ms misses.
    const bool ratioMet = ratio >= kGoalRatio;
    const bool latencyMet = p99 < kGoalP99Ms;
    char text[200];
    std::snprintf(text, sizeof text, "goal: service/store throughput %.2f (>= %.2f: %s), service p99 %.2f ms (< %.0f: %s)\n",
                  ratio, kGoalRatio, ratioMet ? "met" : "MISSED", p99, kGoalP99Ms, latencyMet ? "met" : "MISSED");
    out << text;
    return ratioMet && latencyMet;
}
