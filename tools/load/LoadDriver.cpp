/*
 * Starts the workers, releases them together through a barrier, and merges their logs once all
 * have been joined. The workers share one atomic request counter, while each writes to a log of
 * its own, so recording a latency needs no lock.
 */
#include "LoadDriver.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <barrier>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

void PinTo(const std::vector<int>& cpus) {
    if (cpus.empty()) {
        return;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus) {
        CPU_SET(cpu, &set);
    }
    pthread_setaffinity_np(pthread_self(), sizeof(set), &set);
}

}  // namespace

double LoadDriver::Result::Rate() const {
    // Counts answered requests only, as failures leave no sample. An empty run gives 0 instead of
    // a division by zero.
    return seconds > 0 ? static_cast<double>(latencies.Total().count) / seconds : 0;
}

LoadDriver::Result LoadDriver::Run(const Plan& plan, std::vector<LoadPlayer>& players,
                                   const TargetFactory& makeTarget) {
    Result result;
    // An empty mix or player list would make the modulo operations below divide by zero.
    if (plan.workers == 0 || plan.requests == 0 || plan.mix.empty() || players.empty()) {
        return result;
    }
    std::atomic<std::size_t> next = 0;
    std::vector<LatencyLog> logs(plan.workers);
    // The extra place is for the calling thread.
    std::barrier ready(static_cast<std::ptrdiff_t>(plan.workers + 1));
    Clock::time_point start;
    // A rate of 200 gives 5 ms between requests, so request 10 is due 50 ms after the start.
    const auto interval = plan.rate > 0 ? std::chrono::duration<double>(1.0 / plan.rate) : std::chrono::duration<double>(0);

    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < plan.workers; ++w) {
        threads.emplace_back([&, w] {
            PinTo(plan.cpus);
            auto target = makeTarget(static_cast<int>(w));
            ready.arrive_and_wait();
            for (;;) {
                // Each number goes to exactly one worker, and a faster worker simply takes more of
                // them.
                const std::size_t n = next.fetch_add(1);
                if (n >= plan.requests) {
                    break;
                }
                // With a rate, a request counts from when it was due, so a slow
                // answer that delays the next request is not hidden.
                const auto due = start + std::chrono::duration_cast<Clock::duration>(interval * static_cast<double>(n));
                if (plan.rate > 0) {
                    std::this_thread::sleep_until(due);
                }
                const auto sent = plan.rate > 0 ? due : Clock::now();
                // With a rate this compares the due time, so a worker running late still sends
                // what was due within the limit.
                if (sent - start > plan.limit) {
                    break;
                }
                const eRequestKind kind = plan.mix[n % plan.mix.size()];
                // With a mix of 3 and 2 players, request 4 is mix[1] for player 1, and request 6
                // is back at mix[0] for player 0.
                LoadPlayer& player = players[(n / plan.mix.size()) % players.size()];
                bool answered = false;
                // An exception leaving a thread function would end the whole program, so it counts
                // as a failed request.
                try {
                    answered = target->Send(kind, player);
                } catch (const std::exception&) {
                    answered = false;
                }
                if (answered) {
                    logs[w].Add(kind, std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                } else {
                    logs[w].AddFailure(kind);
                }
            }
        });
    }
    // Set before the barrier opens, so every worker sees the final value when it reads start.
    start = Clock::now();
    ready.arrive_and_wait();
    for (auto& thread : threads) {
        thread.join();
    }
    // Runs until the last worker has finished, including answers that arrive after the limit.
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const LatencyLog& log : logs) {
        result.latencies.Merge(log);
    }
    return result;
}
