#include "server/RunCheckProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kProgramName = "tapcrawl-runcheck";

// Closes a descriptor once, at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    void Close() {
        if (m_fd >= 0) {
            close(m_fd);
        }
        m_fd = -1;
    }

private:
    int m_fd;
};

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Writes all of `text` before the deadline; false when the child stopped reading.
bool SendAll(int fd, const std::string& text, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        pollfd wait{fd, POLLOUT, 0};
        const int ready = poll(&wait, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        // A socket, so that a child gone early is an error here, not a SIGPIPE.
        const ssize_t put = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(put);
    }
    return true;
}

// Reads until the child closes its end; false when the deadline passed first.
bool ReceiveAll(int fd, std::string& text, Clock::time_point deadline) {
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        std::array<char, 512> buffer;
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return true;
        }
        // One short line is the whole answer; more is not a check's answer.
        if (text.size() + static_cast<std::size_t>(got) > 64 * 1024) {
            return true;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

std::optional<RunCheckProcess::Answer> ParseAnswer(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string kind;
    in >> kind;
    RunCheckProcess::Answer answer;
    if (kind == "ok") {
        int matches = 0;
        if (in >> matches >> answer.score >> answer.turn) {
            answer.replayed = true;
            answer.matches = matches != 0;
            return answer;
        }
    } else if (kind == "error") {
        std::getline(in >> std::ws, answer.error);
        return answer;
    }
    error = "the replay stopped without an answer";
    return std::nullopt;
}

}  // namespace

RunCheckProcess::RunCheckProcess(std::filesystem::path program, std::filesystem::path content,
                                 std::chrono::milliseconds deadline)
    : m_program(program.empty() ? BesideThisExecutable() : std::move(program)), m_content(std::move(content)),
      m_deadline(deadline) {}

std::filesystem::path RunCheckProcess::BesideThisExecutable() {
    std::error_code code;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::filesystem::path(kProgramName) : self.parent_path() / kProgramName;
}

std::optional<RunCheckProcess::Answer> RunCheckProcess::Check(const std::string& logText, std::string& error) const {
    // Both ends are close-on-exec in this process; the child gets its own end
    // as standard input and output only through the file actions below.
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        error = std::string("no channel for the replay: ") + std::strerror(errno);
        return std::nullopt;
    }
    Descriptor ours(ends[0]);
    Descriptor theirs(ends[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, theirs.Get(), STDOUT_FILENO);
    // Whatever else this process has open (listening sockets, databases, a
    // window's connection) stays out of the child, close-on-exec or not.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with default signal handling and nothing blocked.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::string program = m_program.string();
    const std::string content = m_content.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--content"),
                            const_cast<char*>(content.c_str()), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    theirs.Close();
    if (spawned != 0) {
        error = "no process for the replay (" + program + "): " + std::strerror(spawned);
        return std::nullopt;
    }

    const Clock::time_point deadline = Clock::now() + m_deadline;
    std::string answer;
    bool inTime = SendAll(ours.Get(), logText, deadline);
    shutdown(ours.Get(), SHUT_WR);
    inTime = ReceiveAll(ours.Get(), answer, deadline) && inTime;
    ours.Close();
    if (!inTime) {
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!inTime && answer.empty()) {
        error = "the replay took too long";
        return std::nullopt;
    }
    return ParseAnswer(answer, error);
}
