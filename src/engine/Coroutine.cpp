/*
 * Drives a coroutine from wait to wait. Each co_await goes through an await_transform, which lets
 * the body run on or records in the promise what it waits for; Step tests that record and resumes
 * the body once it is met. Begin must come first, because timed and nested waits read the
 * scheduler it stores.
 */
#include "engine/Coroutine.h"

#include "engine/Scheduler.h"

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

void Coroutine::Begin(Scheduler& scheduler) {
    if (!m_handle) {
        return;
    }
    m_handle.promise().scheduler = &scheduler;
    Resume();
}

void Coroutine::Resume() {
    m_handle.resume();
    if (m_handle.done() && m_handle.promise().exception) {
        // Taken out of the promise, so it is thrown only once.
        std::rethrow_exception(std::exchange(m_handle.promise().exception, nullptr));
    }
}

bool Coroutine::Step() {
    if (Done()) {
        return true;
    }
    auto& promise = m_handle.promise();
    if (promise.child) {
        if (!promise.child->Step()) {
            return false;
        }
        promise.child.reset();
    } else if (promise.waitsForDeadline) {
        if (!(promise.scheduler->Now() >= promise.deadline)) {
            return false;
        }
        promise.waitsForDeadline = false;
    } else if (promise.ready) {
        if (!promise.ready()) {
            return false;
        }
    }
    // Cleared before resuming, since the body may record its next wait during Resume.
    promise.ready = nullptr;
    Resume();
    return Done();
}

Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(WaitSeconds wait) {
    // At time 2.0 a wait of 0.5 ends at 2.5: a step at 2.4 returns false, one at 2.6 resumes.
    deadline = scheduler->Now() + wait.seconds;
    waitsForDeadline = true;
    return {};
}

Coroutine::promise_type::ConditionAwaiter Coroutine::promise_type::await_transform(WaitUntil wait) {
    if (wait.condition()) {
        return {true};
    }
    ready = std::move(wait.condition);
    return {false};
}

Coroutine::promise_type::WaitAwaiter Coroutine::promise_type::await_transform(NextFrame) {
    ready = [] { return true; };
    return {};
}

Coroutine::promise_type::ChildAwaiter Coroutine::promise_type::await_transform(Coroutine inner) {
    inner.Begin(*scheduler);
    if (inner.Done()) {
        return {true};
    }
    // The promise owns the inner sequence, so destroying the outer frame destroys it too.
    child = std::make_unique<Coroutine>(std::move(inner));
    return {false};
}
