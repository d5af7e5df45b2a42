#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

enum class eRequestState { Pending = 0, Succeeded = 1, Faulted = 2, Canceled = 3 };

// A request to a hosted service that completes in the background. The main
// thread only polls it; the side that completes it (a worker thread or a
// dialog) writes the result before it publishes the final state, so a poll
// that sees the state finished also sees the result.
template <typename T>
class PendingRequest {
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

    // Runs `work` on its own worker thread; an exception it throws fails the request with its text.
    static PendingRequest Run(std::function<T()> work) {
        Source source;
        std::thread([source, work = std::move(work)] {
            try {
                source.SetResult(work());
            } catch (const std::exception& error) {
                source.SetError(error.what());
            } catch (...) {
                source.SetError("unknown error");
            }
        }).detach();
        return source.Request();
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
    struct SharedState {
        std::atomic<eRequestState> state{eRequestState::Pending};
        T result{};
        std::string error;
    };

    explicit PendingRequest(std::shared_ptr<SharedState> state) : m_state(std::move(state)) {}

    std::shared_ptr<SharedState> m_state;
};
