#pragma once

#include "online/CloudTask.h"

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

// A coroutine that nobody awaits: it starts at once and frees itself at its end.
struct DetachedCloudWork {
    struct promise_type {
        DetachedCloudWork get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

enum class eRequestState { Pending = 0, Succeeded = 1, Faulted = 2, Canceled = 3 };

// A request to a hosted service that completes in the background. The main
// thread only polls it; the side that completes it (a worker thread or a
// dialog) writes the result before it publishes the final state, so a poll
// that sees the state finished also sees the result.
template <typename T>
class PendingRequest {
    struct SharedState {
        std::atomic<eRequestState> state{eRequestState::Pending};
        T result{};
        std::string error;
    };

public:
    // The completing side of a request.
    class Source {
    public:
        Source() : m_state(std::make_shared<typename PendingRequest::SharedState>()) {}
        PendingRequest Request() const { return PendingRequest(m_state); }
        void SetResult(T result) const {
            m_state->result = std::move(result);
            m_state->state.store(eRequestState::Succeeded, std::memory_order_release);
        }
        void SetError(std::string error) const {
            m_state->error = std::move(error);
            m_state->state.store(eRequestState::Faulted, std::memory_order_release);
        }
        void SetCanceled() const { m_state->state.store(eRequestState::Canceled, std::memory_order_release); }

    private:
        std::shared_ptr<typename PendingRequest::SharedState> m_state;
    };

    // A request that never started: it reads as failed.
    PendingRequest() : PendingRequest(Failed("the request was not started")) {}

    // Runs the task that `work` makes: on its own worker thread on the
    // desktop, on the page's only thread in the browser (where it waits on
    // fetches without blocking). An exception it throws fails the request with its text.
    static PendingRequest Run(std::function<CloudTask<T>()> work) {
        Source source;
        RunInto(source, std::move(work));
        return source.Request();
    }
    // As Run, completing a request handed out before.
    static void RunInto(Source source, std::function<CloudTask<T>()> work) {
#ifdef __EMSCRIPTEN__
        Drive(std::move(source), std::move(work));
#else
        std::thread([source = std::move(source), work = std::move(work)]() mutable {
            Drive(std::move(source), std::move(work));
        }).detach();
#endif
    }

    static PendingRequest Failed(std::string error) {
        Source source;
        source.SetError(std::move(error));
        return source.Request();
    }

    eRequestState GetState() const { return m_state->state.load(std::memory_order_acquire); }
    bool IsPending() const { return GetState() == eRequestState::Pending; }
    bool IsCompletedSuccessfully() const { return GetState() == eRequestState::Succeeded; }
    bool IsFaulted() const { return GetState() == eRequestState::Faulted; }
    bool IsCanceled() const { return GetState() == eRequestState::Canceled; }
    // Valid once the request succeeded.
    const T& Result() const { return m_state->result; }
    // Valid once the request failed.
    const std::string& Error() const { return m_state->error; }

private:
    // `work` lives in this frame until the task it made has ended.
    static DetachedCloudWork Drive(Source source, std::function<CloudTask<T>()> work) {
        try {
            source.SetResult(co_await work());
        } catch (const std::exception& error) {
            source.SetError(error.what());
        } catch (...) {
            source.SetError("unknown error");
        }
    }

    explicit PendingRequest(std::shared_ptr<SharedState> state) : m_state(std::move(state)) {}

    std::shared_ptr<SharedState> m_state;
};
