/*
 * Gathers samples and failures per request kind and reduces them to counts and percentiles. Of and
 * Total both end in Summarise, so one kind and all kinds are measured by the same rule.
 */
#include "LatencyLog.h"

#include <algorithm>
#include <cmath>

void LatencyLog::Merge(const LatencyLog& other) {
    for (std::size_t i = 0; i < kRequestKindCount; ++i) {
        m_samples[i].insert(m_samples[i].end(), other.m_samples[i].begin(), other.m_samples[i].end());
        m_failures[i] += other.m_failures[i];
    }
}

LatencyLog::Summary LatencyLog::Of(eRequestKind kind) const {
    return Summarise(m_samples[Index(kind)], m_failures[Index(kind)]);
}

LatencyLog::Summary LatencyLog::Total() const {
    std::vector<double> all;
    std::size_t failures = 0;
    for (std::size_t i = 0; i < kRequestKindCount; ++i) {
        all.insert(all.end(), m_samples[i].begin(), m_samples[i].end());
        failures += m_failures[i];
    }
    return Summarise(std::move(all), failures);
}

// Takes the samples by value because it sorts them; the log keeps its own order.
LatencyLog::Summary LatencyLog::Summarise(std::vector<double> samples, std::size_t failures) {
    Summary summary;
    summary.count = samples.size();
    summary.failures = failures;
    // The rank and back() below need at least one sample.
    if (samples.empty()) {
        return summary;
    }
    std::sort(samples.begin(), samples.end());
    const auto rank = [&](double fraction) {
        // For 5 samples, p50 is ceil(2.5) = 3, the third smallest, and p99 is ceil(4.95) = 5, the
        // largest. The rank counts from 1, hence the subtraction after the clamp.
        const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
        return samples[std::clamp<std::size_t>(index, 1, samples.size()) - 1];
    };
    summary.p50Ms = rank(0.50);
    summary.p99Ms = rank(0.99);
    summary.maxMs = samples.back();
    return summary;
}
