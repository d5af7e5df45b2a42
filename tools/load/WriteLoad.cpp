/*
 * Signs all players in, lets worker threads overwrite their records with rising gold counts until
 * the time is up, then reads every record back. Each player belongs to one worker, and each worker
 * has its own timeline and log, so the threads share no mutable data and need no locks. After the
 * joins the per-worker figures are merged, and the gold read back is compared with what was sent
 * and acknowledged. Print turns the result into a table and a verdict.
 */
#include "WriteLoad.h"

#include "HttpLoadTarget.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// What one player's writer knows: the gold of the last acknowledged write and of the last one sent.
struct PlayerWrites {
    LoadPlayer player;
    // Both start at 0, before the first write, and `acknowledged` never exceeds `sent`.
    std::int64_t acknowledged = 0;
    std::int64_t sent = 0;
};

std::string UserRecord(std::int64_t gold) {
    return nlohmann::ordered_json{{"display_name", "failover"}, {"gold", gold}, {"unlock_character_3", false}}.dump();
}

double Percentile99(std::vector<double> samples) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    // Nearest rank, counted from 1: 150 samples give ceil(148.5) = 149, the element at index 148.
    // With fewer than 100 samples this is the maximum.
    const auto index = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(index, 1, samples.size()) - 1];
}

// Per-second latencies and failures of one worker.
struct Timeline {
    std::vector<std::vector<double>> latencies;
    std::vector<std::size_t> failures;

    // Keeps both vectors equally long; seconds in which nothing was sent become empty entries.
    void Grow(std::size_t second) {
        if (latencies.size() <= second) {
            latencies.resize(second + 1);
            failures.resize(second + 1);
        }
    }
};

}  // namespace

WriteLoad::Result WriteLoad::Run(const Plan& plan) {
    std::vector<PlayerWrites> writes(plan.players);
    {
        HttpLoadTarget target(plan.host, plan.port);
        for (PlayerWrites& entry : writes) {
            // A failed sign-in throws before any thread exists, so no joinable thread is left
            // behind.
            if (!target.Send(eRequestKind::SignIn, entry.player)) {
                throw std::runtime_error("a player could not sign in at " + plan.host + ":" + std::to_string(plan.port));
            }
        }
    }
    // With more workers than players some would have no record to write: 16 connections and 5
    // players give 5 workers.
    const std::size_t workers = std::max<std::size_t>(1, std::min(plan.connections, writes.size()));
    std::vector<Timeline> timelines(workers);
    std::vector<LatencyLog> logs(workers);
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(plan.length);
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w) {
        // `w` is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, w] {
            HttpLoadTarget target(plan.host, plan.port);
            // The index steps through w, w + workers and so on, then wraps. With 10 players and 4
            // workers, worker 1 has (10 - 1 + 3) / 4 = 3 players: 1, 5 and 9.
            for (std::size_t turn = 0; Clock::now() < end; ++turn) {
                // This worker's players, one after the other.
                const std::size_t index = w + (turn % ((writes.size() - w + workers - 1) / workers)) * workers;
                PlayerWrites& entry = writes[index];
                // Counted before sending, so a write that is stored but never answered still lies
                // within the range accepted at the end.
                entry.player.userJson = UserRecord(++entry.sent);
                const auto sent = Clock::now();
                bool answered = false;
                // An exception leaving the thread would terminate the program; here it counts as a
                // failed write and the load goes on.
                try {
                    answered = target.Send(eRequestKind::UserWrite, entry.player);
                } catch (const std::exception&) {
                }
                // A write belongs to the second it was sent in: sent at 2.7 s and answered at 4.1
                // s, it counts in second 2.
                const auto second = static_cast<std::size_t>(std::chrono::duration<double>(sent - start).count());
                timelines[w].Grow(second);
                if (answered) {
                    // Later writes replace earlier ones, so acknowledging 7 after 5 and 6 failed
                    // makes 7 the oldest acceptable value.
                    entry.acknowledged = entry.sent;
                    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                    timelines[w].latencies[second].push_back(ms);
                    logs[w].Add(eRequestKind::UserWrite, ms);
                } else {
                    ++timelines[w].failures[second];
                    logs[w].AddFailure(eRequestKind::UserWrite);
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    Result result;
    // Includes requests still in flight when the planned time ran out, so it can exceed the plan's
    // length.
    result.elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    LatencyLog all;
    std::size_t seconds = 0;
    for (std::size_t w = 0; w < workers; ++w) {
        all.Merge(logs[w]);
        seconds = std::max(seconds, timelines[w].latencies.size());
    }
    result.total = all.Of(eRequestKind::UserWrite);
    for (std::size_t s = 0; s < seconds; ++s) {
        std::vector<double> samples;
        Second second;
        for (Timeline& timeline : timelines) {
            // Workers may have stopped in different seconds; growing the shorter timelines makes
            // index `s` valid in each.
            timeline.Grow(s);
            samples.insert(samples.end(), timeline.latencies[s].begin(), timeline.latencies[s].end());
            second.failed += timeline.failures[s];
        }
        second.answered = samples.size();
        second.p99Ms = Percentile99(std::move(samples));
        result.seconds.push_back(second);
    }
    // Every record must hold its last acknowledged write or a later one that was on its way.
    HttpLoadTarget reader(plan.host, plan.port);
    result.players = writes.size();
    for (const PlayerWrites& entry : writes) {
        const auto text = reader.ReadUser(entry.player);
        if (!text) {
            ++result.unread;
            continue;
        }
        // Without exceptions, malformed text yields a discarded value that is not an object. It
        // then counts as gold 0, which is a loss once any write was acknowledged.
        const auto record = nlohmann::json::parse(*text, nullptr, false);
        const bool hasGold = record.is_object() && record.contains("gold") && record["gold"].is_number_integer();
        const std::int64_t gold = hasGold ? record["gold"].get<std::int64_t>() : 0;
        // With 7 acknowledged and 9 sent, 7, 8 and 9 pass, while 6 or 10 counts as lost. Each
        // record adds at most one, however many writes are missing.
        if (gold < entry.acknowledged || gold > entry.sent) {
            ++result.lost;
        }
    }
    return result;
}

bool WriteLoad::Print(std::ostream& out, const Plan& plan, const Result& result) {
    char line[200];
    out << "second  writes/s  failed   p99 ms\n";
    for (std::size_t s = 0; s < result.seconds.size(); ++s) {
        const Second& second = result.seconds[s];
        // snprintf cuts text at the buffer size, so a very long host name below shortens the line
        // instead of overrunning it.
        std::snprintf(line, sizeof line, "%6zu  %8zu  %6zu  %7.2f\n", s, second.answered, second.failed, second.p99Ms);
        out << line;
    }
    std::snprintf(line, sizeof line,
                  "all: %zu writes answered, %zu failed, %.0f writes/s, p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                  result.total.count, result.total.failures,
                  result.elapsed > 0 ? static_cast<double>(result.total.count) / result.elapsed : 0.0,
                  result.total.p50Ms, result.total.p99Ms, result.total.maxMs);
    out << line;
    std::snprintf(line, sizeof line, "verified %zu players' records through %s:%d: %zu acknowledged writes lost, %zu unread\n",
                  result.players, plan.host.c_str(), plan.port, result.lost, result.unread);
    out << line;
    // Failed writes alone do not spoil the verdict, since the service never acknowledged them.
    return result.lost == 0 && result.unread == 0;
}
