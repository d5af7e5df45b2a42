#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

// Where a task keeps what it returns: a value, or nothing for CloudTask<void>.
template <typename T>
struct CloudTaskResult {
    std::optional<T> value;
    void return_value(T result) { value = std::move(result); }
    T Take() { return std::move(*value); }
};

template <>
struct CloudTaskResult<void> {
    void return_void() {}
    void Take() {}
};

// A step of talk with the hosted service written as a coroutine: it may wait
// on HTTP exchanges (co_await CloudHttp::Send(...)) and on other tasks, and
// it returns its value or throws. On the desktop every exchange completes
// before the await returns, so a task runs to its end on the worker thread
// that started it; in the browser an exchange suspends the task and the
// answer resumes it, with no thread at all.
//
// A task starts when it is awaited and resumes its awaiter when it ends; a
// task that ends while it is being started lets the awaiter go straight on.
template <typename T>
class CloudTask {
public:
    struct promise_type : CloudTaskResult<T> {
        std::exception_ptr error;
        std::coroutine_handle<> awaiter;
        // Whichever of the awaiter's start and the task's end comes second
        // continues the awaiter (no symmetric transfer: WebAssembly may lack tail calls).
        std::atomic<bool> oneSideDone{false};

        CloudTask get_return_object() { return CloudTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ResumeAwaiter {
                bool await_ready() noexcept { return false; }
                void await_suspend(Handle done) noexcept {
                    promise_type& promise = done.promise();
                    if (promise.oneSideDone.exchange(true)) {
                        promise.awaiter.resume();
                    }
                }
                void await_resume() noexcept {}
            };
            return ResumeAwaiter{};
        }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    CloudTask(CloudTask&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CloudTask& operator=(CloudTask&&) = delete;
    ~CloudTask() {
        if (m_handle) {
            m_handle.destroy();
        }
    }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiter) noexcept {
        m_handle.promise().awaiter = awaiter;
        m_handle.resume();
        // A task that already ended lets the awaiter go on without suspending.
        return !m_handle.promise().oneSideDone.exchange(true);
    }
    T await_resume() {
        promise_type& promise = m_handle.promise();
        if (promise.error) {
            std::rethrow_exception(promise.error);
        }
        return promise.Take();
    }

private:
    explicit CloudTask(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};
