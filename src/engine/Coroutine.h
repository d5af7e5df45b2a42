#pragma once

#include "engine/BlockRecycler.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class Scheduler;
using CoroutineId = std::uint64_t;

// Waits the given game time; the sequence goes on in the first frame at or past it.
struct WaitSeconds {
    float seconds = 0.0f;
};

// Waits until the condition holds; it is tested now and then once per frame.
//
// A condition captures by reference (the sequence's frame outlives its waits)
// or plain values only. gcc 12 destroys a closure made inside a co_await
// expression twice, so a closure that owns something (a shared_ptr, a string)
// would release it twice; such a closure does not compile here. Keep what the
// condition needs in a local of the sequence and capture that by reference.
struct WaitUntil {
    template <typename Condition>
        requires std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>
    WaitUntil(Condition&& test) : condition(std::forward<Condition>(test)) {}

    std::function<bool()> condition;
};

// Waits for the next frame.
struct NextFrame {};

// A step sequence written as a C++20 coroutine and resumed by the frame loop:
//
//   Coroutine Blink() { co_await WaitSeconds{0.3f}; ...; co_await WaitUntil{[&] { return done; }}; }
//
// A Coroutine may also await another Coroutine: the inner one starts at once
// and the outer one goes on when it has finished.
class Coroutine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::function<bool()> ready;           // the current wait on a condition, if any
        float deadline = 0.0f;                 // the end of the current wait in seconds, if any
        bool waitsForDeadline = false;
        std::unique_ptr<Coroutine> child;      // an awaited inner sequence, if any
        std::exception_ptr exception;

        // A turn starts a few sequences: their frames come from the recycled blocks.
        static void* operator new(std::size_t size) { return BlockRecycler::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockRecycler::Free(frame, size); }

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct ConditionAwaiter {
            bool alreadyTrue = false;
            bool await_ready() const noexcept { return alreadyTrue; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            bool finished = false;
            bool await_ready() const noexcept { return finished; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(WaitSeconds wait);
        ConditionAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(NextFrame);
        ChildAwaiter await_transform(Coroutine child);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : m_handle(handle) {}
    Coroutine(Coroutine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }

private:
    friend class Scheduler;
    // Starts the sequence: runs it up to its first wait.
    void Begin(Scheduler& scheduler);
    // Resumes the sequence when its wait is over. Returns true once it has finished.
    bool Step();
    void Resume();

    Handle m_handle;
};
