#pragma once

#include "server/IStore.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Whether the store answers, asked without ever blocking the asker for
// longer than it chose: a thread of its own pings the store, and askers wait
// for that ping's answer no longer than their timeout. Askers at the same
// time share one ping; a ping that hangs answers no one until it returns.
class StoreHealth {
public:
    explicit StoreHealth(IStore& store);
    ~StoreHealth();
    StoreHealth(const StoreHealth&) = delete;
    StoreHealth& operator=(const StoreHealth&) = delete;

    // True when a ping made for this call, or one already under way, succeeded within `timeout`.
    bool Answers(std::chrono::milliseconds timeout);

private:
    void Work();

    IStore& m_store;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_answered;
    std::uint64_t m_asked = 0;
    std::uint64_t m_done = 0;
    bool m_pinging = false;
    bool m_lastAnswer = false;
    bool m_stopping = false;
    std::thread m_thread;
};
