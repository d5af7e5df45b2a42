/*
 * Runs the checker program once per call and hands back what it printed. Replay sets up the
 * descriptors, starts the process, lets Exchange feed it the log and collect the answer, then
 * reaps it. Abort may come from another thread at any point, so the abort flag and the set of
 * running pids are shared under one mutex. Exchange runs without that mutex, which lets several
 * replays go on at once and Abort reach them.
 */
#include "server/ReplayLauncher.h"

#include "server/ReplayCheckTool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The checker's answer is one short line; more is not an answer.
constexpr std::size_t kMaxAnswerBytes = 4096;

// Frees the spawn actions on every way out of Replay, early returns included.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&m_attributes); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    posix_spawnattr_t* Get() { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

void CloseBoth(int fds[2]) {
    close(fds[0]);
    close(fds[1]);
}

}  // namespace

ReplayLauncher::ReplayLauncher(std::filesystem::path checker, std::filesystem::path content,
                               std::chrono::milliseconds timeout)
    : m_checker(std::move(checker)), m_content(std::move(content)), m_timeout(timeout) {}

std::filesystem::path ReplayLauncher::FindChecker() {
    std::error_code error;
    // The error_code form does not throw: when the link cannot be read, the search goes on with
    // the built path.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = self.parent_path() / ReplayCheckTool::kName;
        if (access(beside.c_str(), X_OK) == 0) {
            return beside;
        }
    }
    const std::filesystem::path built = TAPCRAWL_REPLAY_CHECKER;
    if (access(built.c_str(), X_OK) == 0) {
        return built;
    }
    throw std::runtime_error(std::string("cannot check runs: ") + ReplayCheckTool::kName + " is neither beside " +
                             (error ? std::string("this program") : self.string()) + " nor at " + built.string());
}

std::optional<std::string> ReplayLauncher::Replay(const std::string& logText, std::string& error) {
    // The log goes in over a socket, so that writing to a process that died
    // answers EPIPE instead of raising SIGPIPE in the server.
    int input[2];
    int output[2];
    // Index 0 stays with the server, index 1 becomes the checker's standard input. For `output` it
    // is the same split: the server reads 0, the checker writes 1.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) {
        error = std::string("no pipe for the replay: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        error = std::string("no pipe for the replay: ") + std::strerror(errno);
        CloseBoth(input);
        return std::nullopt;
    }
    FileActions actions;
    // The copies on 0 and 1 lose the close-on-exec flag, so they survive into the checker. Both
    // have to be made before the closefrom action below, which closes the descriptors they are
    // copied from.
    posix_spawn_file_actions_adddup2(actions.Get(), input[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(actions.Get(), output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing else of the server's reaches the checker: not the listening
    // socket, the clients' connections or the store's files and connections.
    posix_spawn_file_actions_addclosefrom_np(actions.Get(), STDERR_FILENO + 1);
    SpawnAttributes attributes;
    // The server blocks its stop signals for sigwait; the checker takes the defaults.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // A signal the server ignores would stay ignored across exec, so these are put back to their
    // default action.
    for (const int signal : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigmask(attributes.Get(), &none);
    posix_spawnattr_setsigdefault(attributes.Get(), &defaults);
    // Without these flags posix_spawn disregards the mask and the default set given above.
    posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> args = {m_checker.string(), "--content", m_content.string(), "--parent",
                                     std::to_string(getpid())};
    // The pointers lead into the strings of `args`, so `args` must not change from here until the
    // process is started.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    char* environment[] = {nullptr};

    pid_t pid = 0;
    int spawned = 0;
    {
        // The flag is tested, the process started and its pid recorded under one lock. Abort
        // therefore either finds the pid to kill or has set the flag before the start; no checker
        // slips in between.
        std::lock_guard lock(m_mutex);
        spawned = m_aborted ? ECANCELED
                            : posix_spawn(&pid, m_checker.c_str(), actions.Get(), attributes.Get(), argv.data(),
                                          environment);
        if (spawned == 0) {
            m_running.insert(pid);
        }
    }
    // The server must drop the checker's ends. While it held output[1], reading the answer would
    // never come to an end, and while it held input[1], sending to a dead checker would not fail.
    close(input[1]);
    close(output[1]);
    if (spawned != 0) {
        close(input[0]);
        close(output[0]);
        error = spawned == ECANCELED ? "the server is stopping"
                                     : "cannot start " + m_checker.string() + ": " + std::strerror(spawned);
        return std::nullopt;
    }
    auto answer = Exchange(pid, input[0], output[0], logText, error);
    close(input[0]);
    close(output[0]);
    int status = 0;
    // Waited for on success and failure alike, or the ended process would stay as a zombie. The
    // exit status is not looked at: the text on standard output alone decides.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(m_mutex);
    m_running.erase(pid);
    // Even a complete answer is dropped once Abort has run. When Exchange has failed already, its
    // own message stands.
    if (answer && m_aborted) {
        error = "the server is stopping";
        return std::nullopt;
    }
    return answer;
}

// One poll loop both sends and reads, so a checker that answers or dies before it took the whole
// log is noticed, and a single deadline covers both directions. The descriptors stay open for
// Replay to close, and a process killed here is still Replay's to wait for.
std::optional<std::string> ReplayLauncher::Exchange(pid_t pid, int input, int output, const std::string& text,
                                                    std::string& error) const {
    const auto deadline = Clock::now() + m_timeout;
    std::size_t written = 0;
    std::string answer;
    bool inputOpen = true;
    for (;;) {
        // The checker reads its input to the end before it replays, so the sending side has to be
        // shut down or it would wait on. An empty text gets here on the first round.
        if (inputOpen && written == text.size()) {
            shutdown(input, SHUT_WR);
            inputOpen = false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // poll passes over a descriptor of -1. Without that, the socket would keep reporting
        // itself writable after the last byte and the loop would spin.
        pollfd fds[2] = {{output, POLLIN, 0}, {inputOpen ? input : -1, POLLOUT, 0}};
        // The time left is worked out anew each round, so a trickle of output does not extend the
        // deadline. Less than a whole millisecond left counts as none.
        if (left <= 0 || poll(fds, 2, static_cast<int>(left)) == 0) {
            kill(pid, SIGKILL);
            error = "the replay took longer than " + std::to_string(m_timeout.count()) + " ms";
            return std::nullopt;
        }
        if (inputOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            // MSG_DONTWAIT matters for a log larger than the socket's buffer: a blocking send
            // could hold the thread past the deadline. A partial send just moves `written` on.
            const ssize_t sent = send(input, text.data() + written, text.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0) {
                written += static_cast<std::size_t>(sent);
            } else if (errno != EAGAIN && errno != EINTR) {
                // The checker is gone; what it said before, if anything, is still to be read.
                inputOpen = false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[512];
            const ssize_t got = read(output, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // Zero is the end of the output, reached when the checker has ended or closed it. A
            // read error also stops the loop, and what was read so far is judged below.
            if (got <= 0) {
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(got));
            // Eight full reads of 512 bytes make 4096 and still pass; one byte more ends the
            // replay.
            if (answer.size() > kMaxAnswerBytes) {
                kill(pid, SIGKILL);
                error = "the replay answered more than a line";
                return std::nullopt;
            }
        }
    }
    // A checker that was killed, or left with status 1 or 2 before printing, ends up here.
    if (answer.empty()) {
        error = "the replay stopped without an answer";
        return std::nullopt;
    }
    return answer;
}

// The flag is not cleared again. Killing a checker closes its output, which wakes the Exchange
// waiting on it; the thread in Replay then reaps the process.
void ReplayLauncher::Abort() {
    std::lock_guard lock(m_mutex);
    m_aborted = true;
    for (const pid_t pid : m_running) {
        kill(pid, SIGKILL);
    }
}
