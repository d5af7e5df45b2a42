/*
 * Forks and execs the server binary with its standard output on a pipe, then reads that pipe until
 * the first full line gives the port. A positive m_pid means a child that has not been reaped yet;
 * Signal ends that state, and the destructor and CpuSeconds check it first. The read end of the
 * pipe stays open as long as the object lives, because a server printing to a pipe without a
 * reader would get SIGPIPE.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

constexpr const char* kListening = "listening on ";

// The environment of the child: ours with TAPCRAWL_SECRET replaced.
std::vector<std::string> ChildEnvironment(const std::string& secret) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        // The 16 characters include the equals sign, so a longer name with the same beginning is
        // kept. Dropping the inherited entry leaves one definition for the child to find.
        if (std::strncmp(*entry, "TAPCRAWL_SECRET=", 16) != 0) {
            entries.emplace_back(*entry);
        }
    }
    entries.push_back("TAPCRAWL_SECRET=" + secret);
    return entries;
}

// The pointers borrow the strings' own buffers, so `texts` must outlive them and stay unchanged.
// execve finds the end of the list by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ServerProcess::ServerProcess(const Options& options, int port, const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {options.binary.string(), "--db", options.db, "--listen",
                                     "127.0.0.1:" + std::to_string(port),
                                     // Every simulated player comes from this one address.
                                     "--throttle", "off"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<std::string> env = ChildEnvironment(options.secret);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    for (int cpu : options.cpus) {
        CPU_SET(cpu, &cpus);
    }

    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy dup2 makes on standard
    // output loses that flag and survives.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    // Everything the child does before exec is async-signal-safe: the
    // arguments were built above.
    m_pid = fork();
    if (m_pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (m_pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDERR_FILENO);
        }
        if (!options.cpus.empty()) {
            sched_setaffinity(0, sizeof(cpus), &cpus);
        }
        execve(argv[0], argv.data(), envp.data());
        // _exit skips the exit handlers and stream buffers copied from the parent. It also closes
        // the pipe, so a failed exec reaches the parent as end of file.
        _exit(127);
    }
    // While the parent held its own write end, read would never report end of file after the
    // child's death.
    close(pipeFds[1]);
    m_output = pipeFds[0];

    std::string printed;
    const auto deadline = std::chrono::steady_clock::now() + options.startTimeout;
    // The line may arrive in pieces, so each poll gets only the time left until one common
    // deadline.
    while (printed.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{m_output, POLLIN, 0};
        char buffer[256];
        ssize_t got = 0;
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
            (got = read(m_output, buffer, sizeof buffer)) <= 0) {
            // A throwing constructor runs no destructor, so the child has to be ended and reaped
            // here.
            Signal(SIGKILL);
            throw std::runtime_error("tapcrawl-server did not start (" + options.binary.string() + ")" +
                                     (printed.empty() ? "" : ": " + printed));
        }
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    const auto at = printed.find(kListening);
    const auto colon = printed.rfind(':', printed.find('\n'));
    if (at == std::string::npos || colon == std::string::npos) {
        Signal(SIGKILL);
        throw std::runtime_error("tapcrawl-server printed no address: " + printed);
    }
    m_port = std::stoi(printed.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
    if (m_pid > 0) {
        Signal(SIGTERM);
    }
    if (m_output >= 0) {
        close(m_output);
    }
}

int ServerProcess::Signal(int signal) {
    if (m_pid <= 0) {
        return 0;
    }
    // The wait has no time limit, so `signal` must be one that ends the server.
    kill(m_pid, signal);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the pid may be reused by another process; -1 turns later calls into no-ops.
    m_pid = -1;
    return status;
}

std::optional<double> ServerProcess::CpuSeconds() const {
    if (m_pid <= 0) {
        return std::nullopt;
    }
    std::ifstream file("/proc/" + std::to_string(m_pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name (field 2) is in parentheses and may hold spaces: the fields are counted after it.
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // Fields 3 to 13, then utime, stime, cutime and cstime (14 to 17), in clock ticks.
    for (int i = 3; i <= 13 && fields >> field; ++i) {
    }
    long long ticks[4] = {};
    for (long long& value : ticks) {
        if (!(fields >> value)) {
            return std::nullopt;
        }
    }
    // With 100 ticks a second, 250 user and 50 system ticks make 3.0 seconds.
    return static_cast<double>(ticks[0] + ticks[1] + ticks[2] + ticks[3]) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
