#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A `tapcrawl-server` child process on loopback: started on a free port,
// optionally pinned to some CPUs, stopped or killed on demand.
class ServerProcess {
public:
    struct Options {
        std::filesystem::path binary;
        std::string db;
        // The signing secret, handed over in the environment, never on the command line.
        std::string secret;
        // CPUs the server may run on; empty = any.
        std::vector<int> cpus;
        std::chrono::seconds startTimeout{30};
    };

    // Starts the server on 127.0.0.1:`port` (0 = any free port) with
    // `extraArgs` after the usual ones, and waits until it prints that it
    // listens; throws std::runtime_error when it exits or stays silent instead.
    explicit ServerProcess(const Options& options, int port = 0, const std::vector<std::string>& extraArgs = {});
    // Stops the server with SIGTERM when it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return m_port; }
    pid_t Pid() const { return m_pid; }
    // Sends `signal` and waits for the process to end; answers its wait status.
    int Signal(int signal);
    // The CPU time the server used so far, user and system, its ended
    // children's included; none once it ended or when /proc cannot tell.
    std::optional<double> CpuSeconds() const;

private:
    pid_t m_pid = -1;
    int m_output = -1;
    int m_port = 0;
};
