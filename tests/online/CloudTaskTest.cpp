#include "online/CloudTask.h"
#include "online/PendingRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// An answer that arrives later, as a browser fetch does: the awaiting task
// suspends (here on the request's worker thread) until the test delivers the
// answer, which resumes it on the test's thread.
struct LaterAnswers {
    struct Wait {
        LaterAnswers& answers;
        int value = 0;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> task) {
            std::lock_guard guard(answers.lock);
            answers.waiting.push_back({task, this});
            answers.changed.notify_all();
        }
        int await_resume() const { return value; }
    };
    struct Waiting {
        std::coroutine_handle<> task;
        Wait* wait;
    };

    Wait Next() { return Wait{*this}; }

    // Answers the oldest wait once a task is waiting; false when none came.
    bool Deliver(int value) {
        Waiting first;
        {
            std::unique_lock guard(lock);
            if (!changed.wait_for(guard, std::chrono::seconds(5), [this] { return !waiting.empty(); })) {
                return false;
            }
            first = waiting.front();
            waiting.erase(waiting.begin());
        }
        first.wait->value = value;
        first.task.resume();
        return true;
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<Waiting> waiting;
};

// The last answer ends the request on the test's thread, or on the worker's
// when the worker was still starting the inner task when the answers came.
bool Finishes(const PendingRequest<int>& request) {
    for (int spins = 0; spins < 5000 && request.IsPending(); ++spins) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !request.IsPending();
}

CloudTask<int> Sum(LaterAnswers& answers) {
    const int a = co_await answers.Next();
    const int b = co_await answers.Next();
    co_return a + b;
}

CloudTask<int> Checked(LaterAnswers& answers) {
    const int value = co_await Sum(answers);
    if (value < 0) {
        throw std::runtime_error("negative sum " + std::to_string(value));
    }
    co_return value;
}

}  // namespace

TEST(CloudTaskTest, NestedTasksWaitForAnswersThatArriveLater) {
    LaterAnswers answers;
    const PendingRequest<int> request =
        PendingRequest<int>::Run([&answers]() -> CloudTask<int> { co_return co_await Checked(answers); });
    ASSERT_TRUE(answers.Deliver(2));
    EXPECT_TRUE(request.IsPending());
    // The second answer resumes the innermost task, which ends the outer ones.
    ASSERT_TRUE(answers.Deliver(3));
    ASSERT_TRUE(Finishes(request));
    ASSERT_TRUE(request.IsCompletedSuccessfully()) << request.Error();
    EXPECT_EQ(request.Result(), 5);
}

TEST(CloudTaskTest, AnErrorThrownAfterAWaitFailsTheRequestWithItsText) {
    LaterAnswers answers;
    const PendingRequest<int> request =
        PendingRequest<int>::Run([&answers]() -> CloudTask<int> { co_return co_await Checked(answers); });
    ASSERT_TRUE(answers.Deliver(-4));
    ASSERT_TRUE(answers.Deliver(1));
    ASSERT_TRUE(Finishes(request));
    ASSERT_TRUE(request.IsFaulted());
    EXPECT_EQ(request.Error(), "negative sum -3");
}
