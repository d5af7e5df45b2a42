/*
 * Counts requests, latencies, throttled requests and store errors under one mutex and writes them
 * out as Prometheus text. The counting methods add to maps keyed by label values, and Render walks
 * those maps while holding the same mutex. Method and route are turned into a limited set of
 * labels before they become keys, because each new key is a new series kept for the life of the
 * object. Figures owned by other objects are passed to Render as Gauges.
 */
#include "server/ServerMetrics.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Methods are labelled only when they are ones the service knows, so that
// made-up methods cannot multiply the series.
std::string MethodLabel(const std::string& method) {
    static constexpr std::array<const char*, 7> kKnown = {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH"};
    return std::find(kKnown.begin(), kKnown.end(), method) != kKnown.end() ? method : "other";
}

// An empty route means that none took the request; "none" gathers such requests in one series,
// whatever their paths.
std::string RouteLabel(const std::string& route) { return route.empty() ? "none" : route; }

// A label value: backslash, quote and newline escaped.
std::string Quoted(const std::string& value) {
    // The surrounding quotes are part of the result, so callers add none: a"b comes out as "a\"b".
    std::string out = "\"";
    for (const char c : value) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Number(double value) {
    // Nine significant digits print the bucket bounds as they are written, 0.0025 as 0.0025, and
    // the longest result fits well within the buffer.
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Must be written once per metric, ahead of its samples, as the text format expects.
void Header(std::ostringstream& out, const char* name, const char* type, const char* help) {
    out << "# HELP " << name << ' ' << help << "\n# TYPE " << name << ' ' << type << '\n';
}

}  // namespace

void ServerMetrics::ListRoutes(const std::vector<std::string>& routes) {
    std::lock_guard lock(m_mutex);
    for (const std::string& route : routes) {
        // try_emplace leaves an existing count alone, so listing a route again does not reset it.
        m_throttled.try_emplace(route, 0);
    }
}

void ServerMetrics::CountRequest(const std::string& method, const std::string& route, int status, double seconds) {
    // The labels are built before the lock is taken, to keep the time under the mutex short.
    const std::string methodLabel = MethodLabel(method);
    const std::string routeLabel = RouteLabel(route);
    std::lock_guard lock(m_mutex);
    // A key seen for the first time starts at 0 and becomes 1 here.
    ++m_requests[{methodLabel, routeLabel, status}];
    Latency& latency = m_latencies[{methodLabel, routeLabel}];
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
        // Buckets are cumulative, so there is no break after the first match: 0.03 s adds one to
        // each of the nine bounds from 0.05 to 30. A request of 60 s fits no bound and shows only
        // in count and sum.
        if (seconds <= kBuckets[i]) {
            ++latency.buckets[i];
        }
    }
    ++latency.count;
    latency.sum += seconds;
}

void ServerMetrics::CountThrottled(const std::string& route) {
    std::lock_guard lock(m_mutex);
    ++m_throttled[RouteLabel(route)];
}

void ServerMetrics::CountStoreError() {
    std::lock_guard lock(m_mutex);
    ++m_storeErrors;
}

std::string ServerMetrics::Render(const Gauges& gauges) const {
    std::ostringstream out;
    // Held for the whole rendering, so the counters kept here all belong to one moment; requests
    // that finish meanwhile wait to be counted.
    std::lock_guard lock(m_mutex);
    Header(out, "tapcrawl_http_requests_total", "counter", "Requests answered, by method, route and status.");
    for (const auto& [key, count] : m_requests) {
        const auto& [method, route, status] = key;
        out << "tapcrawl_http_requests_total{method=" << Quoted(method) << ",route=" << Quoted(route)
            << ",status=\"" << status << "\"} " << count << '\n';
    }
    Header(out, "tapcrawl_http_request_duration_seconds", "histogram",
           "Time from a request's first byte until its answer was written.");
    // Latencies are keyed without the status, so answers of every status on a route share one
    // histogram.
    for (const auto& [key, latency] : m_latencies) {
        const std::string labels = "method=" + Quoted(key.first) + ",route=" + Quoted(key.second);
        for (std::size_t i = 0; i < kBuckets.size(); ++i) {
            out << "tapcrawl_http_request_duration_seconds_bucket{" << labels << ",le=\"" << Number(kBuckets[i])
                << "\"} " << latency.buckets[i] << '\n';
        }
        // The +Inf bucket is the total count, which is how requests slower than the last bound are
        // included.
        out << "tapcrawl_http_request_duration_seconds_bucket{" << labels << ",le=\"+Inf\"} " << latency.count << '\n';
        out << "tapcrawl_http_request_duration_seconds_sum{" << labels << "} " << Number(latency.sum) << '\n';
        out << "tapcrawl_http_request_duration_seconds_count{" << labels << "} " << latency.count << '\n';
    }
    Header(out, "tapcrawl_throttled_requests_total", "counter", "Requests refused by a throttle, by route.");
    for (const auto& [route, count] : m_throttled) {
        out << "tapcrawl_throttled_requests_total{route=" << Quoted(route) << "} " << count << '\n';
    }
    Header(out, "tapcrawl_store_errors_total", "counter", "Requests that failed on an error of the store.");
    out << "tapcrawl_store_errors_total " << m_storeErrors << '\n';
    Header(out, "tapcrawl_run_checks_total", "counter", "Run checks by outcome.");
    // A fixed list, so each outcome has a line even while its count is 0.
    const std::pair<const char*, std::uint64_t> outcomes[] = {{"accepted", gauges.runsAccepted},
                                                              {"refused", gauges.runsRefused},
                                                              {"not_a_run_log", gauges.runsNotALog},
                                                              {"not_checked", gauges.runsUnchecked}};
    for (const auto& [outcome, count] : outcomes) {
        out << "tapcrawl_run_checks_total{outcome=\"" << outcome << "\"} " << count << '\n';
    }
    Header(out, "tapcrawl_http_connections_open", "gauge", "Client connections open now.");
    out << "tapcrawl_http_connections_open " << gauges.openConnections << '\n';
    Header(out, "tapcrawl_http_connections_refused_total", "counter",
           "Connections closed at once because a connection cap was reached.");
    out << "tapcrawl_http_connections_refused_total " << gauges.refusedConnections << '\n';
    return out.str();
}
