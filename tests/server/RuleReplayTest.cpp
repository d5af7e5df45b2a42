// The in-process replay stops between commands when its server stops or its
// time runs out, and answers nothing then; left alone it comes to the end.

#include "command/ContentHash.h"
#include "engine/ResourceStore.h"
#include "server/RuleContentCache.h"
#include "server/RuleReplay.h"
#include "support/RecordedRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

TEST(RuleReplayTest, AReplayStopsBetweenCommandsOnItsFlagOrDeadlineAndOtherwiseEnds) {
    const CommandLog log = RecordedRun(3, 1);
    const auto content = RuleContentCache::Of(ResourceStore::DefaultRoot(), ContentHash::Of(ResourceStore::DefaultRoot()));
    // Already over when the replay starts, so it stops before the first command and the error says
    // "after 0 of its".
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const std::atomic<bool> stopping = true;
    const std::atomic<bool> running = false;
    // Each stopping case isolates one cause: the first has a deadline that never comes, the second
    // a flag that stays false. The budgets hold pointers to the flags, which therefore must
    // outlive the runs.
    const struct {
        const char* name;
        RuleReplay::Budget budget;
        const char* error;
    } cases[] = {
        {"the server stopping", {std::chrono::steady_clock::time_point::max(), &stopping}, "the server is stopping"},
        {"out of time", {past, &running}, "its time ran out after 0 of its"},
        {"neither", {std::chrono::steady_clock::now() + std::chrono::minutes(1), &running}, nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto replayed = RuleReplay::Run(*content, log, c.budget, error);
        if (c.error) {
            EXPECT_FALSE(replayed) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        } else {
            ASSERT_TRUE(replayed) << c.name << ": " << error;
            // A returned result means that the replay was not stopped, not that it agreed with the
            // log, so its own two flags are checked as well. The ASSERT above protects this
            // dereference.
            EXPECT_TRUE(replayed->replayed && replayed->matches) << c.name << ": " << replayed->error;
            EXPECT_GT(replayed->seconds, 0.0) << c.name;
        }
    }
}

}  // namespace
