/*
 * One worker thread pings the store in numbered rounds: askers raise m_asked, the worker copies
 * that number to m_done, and m_mutex guards the counters and flags.
 */
#include "server/StoreHealth.h"

StoreHealth::StoreHealth(IStore& store) : m_store(store), m_thread([this] { Work(); }) {}

StoreHealth::~StoreHealth() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_answered.notify_all();
    m_thread.join();
}

bool StoreHealth::Answers(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // A new round starts only when none is queued or running; later askers wait on that same
    // number.
    if (!m_pinging && m_asked == m_done) {
        ++m_asked;
        m_wake.notify_one();
    }
    const std::uint64_t wanted = m_asked;
    return m_answered.wait_for(lock, timeout, [&] { return m_done >= wanted || m_stopping; }) && m_done >= wanted &&
           m_lastAnswer;
}

void StoreHealth::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_asked > m_done; });
        if (m_stopping) {
            return;
        }
        const std::uint64_t round = m_asked;
        m_pinging = true;
        // Ping runs unlocked, so askers can still time out while it hangs.
        lock.unlock();
        bool answer = true;
        try {
            m_store.Ping();
        } catch (const std::exception&) {
            answer = false;
        }
        lock.lock();
        m_pinging = false;
        m_lastAnswer = answer;
        m_done = round;
        m_answered.notify_all();
    }
}
