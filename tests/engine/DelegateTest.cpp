/*
 * Checks a multicast delegate whose listeners add, remove, copy or destroy while a call is
 * running. Invoke runs over the list as it stood when the call began, so changes show only in
 * later calls, while Remove and Size reflect them at once. Copies behave as separate lists, and a
 * list that is let go may be reused by a later delegate, which must find it empty and unshared.
 */
#include "engine/Delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

TEST(DelegateTest, CallsInOrderAndChangesMadeDuringACallTakeEffectOnTheNext) {
    MulticastDelegate<int> delegate;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; it gets its real value
    // from the second Add, before any call runs.
    DelegateHandle second = 0;
    delegate.Add([&](int n) {
        calls.push_back("a" + std::to_string(n));
        if (n == 1) {
            // Removing the next one and adding another: this call still runs the list it began with.
            delegate.Remove(second);
            delegate.Add([&](int m) { calls.push_back("c" + std::to_string(m)); });
        }
    });
    second = delegate.Add([&](int n) { calls.push_back("b" + std::to_string(n)); });

    delegate.Invoke(1);
    // "b1" is still called although "a" removed it during this call, and "c" waits for the next
    // one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    calls.clear();
    delegate.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2"}));
    EXPECT_EQ(delegate.Size(), 2u);
    EXPECT_FALSE(delegate.Remove(second));
}

TEST(DelegateTest, ACopyKeepsItsOwnList) {
    MulticastDelegate<> original;
    int calls = 0;
    const DelegateHandle handle = original.Add([&] { ++calls; });
    MulticastDelegate<> copy = original;
    // A handle from the original also names the listener in the copy, but removing it there leaves
    // the original untouched.
    EXPECT_TRUE(copy.Remove(handle));
    copy.Add([&] { calls += 10; });
    original.Invoke();
    EXPECT_EQ(calls, 1);
    copy.Invoke();
    EXPECT_EQ(calls, 11);
    original.Clear();
    EXPECT_TRUE(original.Empty());
    original.Invoke();
    copy.Invoke();
    // The cleared original adds nothing and the copy adds 10 again: 11 + 10 = 21.
    EXPECT_EQ(calls, 21);
}

TEST(DelegateTest, AListenerRemovingItselfLeavesTheOthersCalledAndIsGoneAtOnce) {
    MulticastDelegate<> delegate;
    std::vector<std::string> calls;
    DelegateHandle once = 0;
    delegate.Add([&] { calls.push_back("first"); });
    once = delegate.Add([&] {
        calls.push_back("once");
        EXPECT_TRUE(delegate.Remove(once));
        EXPECT_FALSE(delegate.Remove(once));
        // The count drops from 3 to 2 while the removed listener is still running.
        EXPECT_EQ(delegate.Size(), 2u);
    });
    delegate.Add([&] { calls.push_back("last"); });

    delegate.Invoke();
    delegate.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "last", "first", "last"}));
    // Added after the removal, a listener comes after the ones left.
    delegate.Add([&] { calls.push_back("new"); });
    calls.clear();
    delegate.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "new"}));
}

TEST(DelegateTest, EachListenerIsFoundToBeRemovedWhereverItStands) {
    MulticastDelegate<int> delegate;
    std::vector<int> calls;
    std::vector<DelegateHandle> handles;
    for (int id = 0; id < 6; ++id) {
        // The id is captured by value so that each listener keeps its own number; handles is
        // captured by reference because it is still being filled and is read only once Invoke
        // runs.
        handles.push_back(delegate.Add([&, id](int round) {
            calls.push_back(id);
            if (round == 0 && id == 1) {
                // Passed already, it is marked; the one ahead is taken out of a copy with the mark left behind.
                EXPECT_TRUE(delegate.Remove(handles[1]));
                EXPECT_TRUE(delegate.Remove(handles[4]));
                EXPECT_FALSE(delegate.Remove(handles[1]));
            }
        }));
    }
    delegate.Invoke(0);
    // Listener 4 was removed by listener 1 before its turn, yet this call still reaches it.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // No call runs: the first, the last and one between, from an unshared list.
    for (const std::size_t removed : {std::size_t{5}, std::size_t{0}, std::size_t{3}}) {
        EXPECT_TRUE(delegate.Remove(handles[removed]));
        EXPECT_FALSE(delegate.Remove(handles[removed]));
    }
    // A handle that no listener holds is refused and changes nothing.
    EXPECT_FALSE(delegate.Remove(handles.back() + 1));
    calls.clear();
    delegate.Invoke(1);
    // Of six listeners, 1 and 4 went during the first call and 5, 0 and 3 after it, which leaves
    // 2.
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_EQ(delegate.Size(), 1u);
}

TEST(DelegateTest, ANestedCallDoesNotHideAListenerTheOuterCallHasStillToReach) {
    MulticastDelegate<int> delegate;
    std::vector<std::string> calls;
    DelegateHandle second = 0;
    delegate.Add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            delegate.Invoke(1);
        }
    });
    second = delegate.Add([&](int depth) {
        calls.push_back("b" + std::to_string(depth));
        if (depth == 1) {
            delegate.Remove(second);
        }
    });

    delegate.Invoke(0);
    // The outer call runs a0, which starts the inner call: a1, then b1, where "b" removes itself.
    // The outer call began with "b" in its list, so it still runs b0; a removal mark set by the
    // inner call must not make it skip.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
    EXPECT_EQ(delegate.Size(), 1u);
}

TEST(DelegateTest, AListenerMayDestroyTheDelegateThatCallsIt) {
    auto delegate = std::make_unique<MulticastDelegate<>>();
    int calls = 0;
    DelegateHandle self = 0;
    self = delegate->Add([&] {
        delegate->Remove(self);
        // Destroys the delegate in the middle of its own Invoke. The next line still uses a
        // capture of this listener, so the running call must keep the list and its closures alive.
        delegate.reset();
        ++calls;
    });
    delegate->Add([&] { ++calls; });
    delegate->Invoke();
    EXPECT_EQ(calls, 2) << "the call goes on over the list it began with";
    EXPECT_EQ(delegate, nullptr);
}

TEST(DelegateTest, AListLetGoIsReusedEmptyAndUnshared) {
    int calls = 0;
    auto destroyedWhileRunning = std::make_unique<MulticastDelegate<>>();
    destroyedWhileRunning->Add([&] {
        destroyedWhileRunning.reset();
        // The running call still holds the list: a delegate made now must not get it.
        MulticastDelegate<> fresh;
        fresh.Add([&] { calls += 100; });
        fresh.Invoke();
    });
    // Runs after the first listener has destroyed the delegate, adding 1 to the 100 from the fresh
    // one.
    destroyedWhileRunning->Add([&] { ++calls; });
    destroyedWhileRunning->Invoke();
    EXPECT_EQ(calls, 101);

    for (int round = 0; round < 3; ++round) {
        MulticastDelegate<> first;
        // This listener must never run: if clearing left it in a list that is then reused, calls
        // would become -1.
        first.Add([&] { calls = -1; });
        first.Clear();
        MulticastDelegate<> second;
        EXPECT_TRUE(second.Empty());
        const DelegateHandle handle = second.Add([&] { ++calls; });
        MulticastDelegate<> copy = second;
        EXPECT_TRUE(copy.Remove(handle));
        calls = 0;
        second.Invoke();
        copy.Invoke();
        // Only the second delegate adds 1; its copy lost the listener, and the removal must not
        // reach back into the original.
        EXPECT_EQ(calls, 1) << "round " << round;
        EXPECT_EQ(second.Size(), 1u);
        EXPECT_TRUE(copy.Empty());
    }
}

TEST(DelegateTest, ListsLetGoOnOtherThreadsAreFreedWithThem) {
    // Run under the address sanitizer, this shows that spare lists neither leak
    // nor outlive the thread that keeps them.
    auto made = std::make_unique<MulticastDelegate<int>>();
    int sum = 0;
    made->Add([&](int n) { sum += n; });
    std::thread worker([&] {
        made->Invoke(2);
        // The list was made on the main thread and is let go here, on the worker, before a local
        // delegate of the same type is made.
        made.reset();
        MulticastDelegate<int> local;
        local.Add([&](int n) { sum += n; });
        local.Invoke(3);
    });
    // Joining makes the worker's additions, 2 and 3, visible before sum is read, and a thread
    // still joinable at its destruction would end the program.
    worker.join();
    EXPECT_EQ(sum, 5);
}
