#include "engine/ResourceStore.h"
#include "server/ReplayLauncher.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

char State(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const auto nameEnd = text.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= text.size() ? '?' : text[nameEnd + 2];
}

// Waits up to `limit` for the child `pid` to end; its wait status, or none.
std::optional<int> Reap(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

TEST(ReplayLauncherTest, AReplayDiesWithTheProcessThatStartedIt) {
    // The replay becomes this process's child once its parent is gone, so it can be waited for here.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const std::string checker = ReplayLauncher::FindChecker().string();
    const std::string content = ResourceStore::DefaultRoot().string();
    int input[2];
    int report[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(report), 0);
    // A stand-in for the server: it starts a replay that waits for its log
    // (this process holds the log's pipe open and never writes).
    const pid_t starter = fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        close(input[1]);
        close(report[0]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string parent = std::to_string(getpid());
        const char* argv[] = {checker.c_str(), "--content", content.c_str(), "--parent", parent.c_str(), nullptr};
        char* environment[] = {nullptr};
        pid_t replay = 0;
        if (posix_spawn(&replay, checker.c_str(), &actions, nullptr, const_cast<char**>(argv), environment) != 0) {
            _exit(1);
        }
        [[maybe_unused]] const auto written = write(report[1], &replay, sizeof replay);
        for (;;) {
            pause();
        }
    }
    close(input[0]);
    close(report[1]);
    pid_t replay = 0;
    ASSERT_EQ(read(report[0], &replay, sizeof replay), static_cast<ssize_t>(sizeof replay));
    close(report[0]);
    // Once it sleeps on its input it has started up; then its parent dies.
    for (int i = 0; i < 1000 && State(replay) != 'S'; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(State(replay), 'S');
    kill(starter, SIGKILL);
    ASSERT_TRUE(Reap(starter, 10s));
    const auto status = Reap(replay, 10s);
    if (!status) {
        kill(replay, SIGKILL);
        Reap(replay, 10s);
    }
    close(input[1]);
    ASSERT_TRUE(status) << "the replay outlived the process that started it";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL) << *status;
}

TEST(ReplayLauncherTest, AReplayPastItsDeadlineOrAbortedIsKilledAndAnswersNothing) {
    TempDir dir;
    // A checker that never answers.
    const auto stuck = dir.Path() / "stuck-checker";
    std::ofstream(stuck) << "#!/bin/sh\nexec sleep 60\n";
    std::filesystem::permissions(stuck, std::filesystem::perms::owner_all);
    ReplayLauncher late(stuck, dir.Path(), 300ms);
    std::string error;
    EXPECT_FALSE(late.Replay("{}", error));
    EXPECT_NE(error.find("longer than 300 ms"), std::string::npos) << error;

    ReplayLauncher aborted(stuck, dir.Path(), 60s);
    std::thread abort([&] {
        std::this_thread::sleep_for(200ms);
        aborted.Abort();
    });
    EXPECT_FALSE(aborted.Replay("{}", error));
    abort.join();
    EXPECT_FALSE(aborted.Replay("{}", error)) << "a replay after the abort";
    EXPECT_NE(error.find("stopping"), std::string::npos) << error;
    // Both were waited for: this process has no child left.
    int status = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);

    // A checker that is not there, and one that says something else than an answer.
    ReplayLauncher missing(dir.Path() / "nosuch", dir.Path(), 5s);
    EXPECT_FALSE(missing.Replay("{}", error));
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
}

}  // namespace
