#include "engine/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DelegateTest, CallsInOrderAndChangesMadeDuringACallTakeEffectOnTheNext) {
    MulticastDelegate<int> delegate;
    std::vector<std::string> calls;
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
    EXPECT_EQ(calls, 21);
}
