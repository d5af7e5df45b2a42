#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The `tapcrawl-load` command line; every figure has a bound.
struct LoadOptions {
    static constexpr std::size_t kMaxPlayers = 1'000'000;
    static constexpr std::size_t kMaxRequests = 10'000'000;
    static constexpr std::size_t kMaxConnections = 1024;
    static constexpr double kMaxSeconds = 3600;

    // Empty: a SQLite file in a new temporary folder.
    std::string db;
    // Empty: tapcrawl-server beside tapcrawl-load.
    std::filesystem::path server;
    // "visits" (the players' mixed requests, compared with the store) or
    // "writes" (record writes, checked afterwards: see WriteLoad).
    std::string mode = "visits";
    // A running server (or balancer) to load instead of starting one (loopback only).
    std::string targetHost;
    int targetPort = 0;
    std::vector<int> cpus;
    std::size_t players = 2000;
    std::size_t requests = 40000;
    double seconds = 60;
    std::size_t connections = 8;
    double rate = 0;
    std::size_t runs = 200;

    static constexpr const char* kUsage =
        "usage: tapcrawl-load [--mode visits|writes] [--db URL] [--server PATH | --target [http://]HOST:PORT]\n"
        "                     [--cpus LIST] [--players N] [--requests N] [--duration SECONDS]\n"
        "                     [--connections N] [--rate PER_SECOND] [--runs N]\n"
        "Signs in --players anonymous players, then makes --requests requests (own record read\n"
        "and write, score post, top-table read) over --connections connections, stopping after\n"
        "--duration seconds at the latest; then posts --runs whole runs to the run check one at a\n"
        "time, each followed by a /healthz on the same connection, and --runs more over every\n"
        "connection at once; then does the same store work directly on --db. The server (started here unless\n"
        "--target names one on loopback) and the direct store work run on --cpus (e.g. 0,1).\n"
        "Every connection is kept alive. --mode writes: the players write their own record for\n"
        "--duration seconds; prints writes/s and p99 per second and in all, then reads every record\n"
        "back and fails when one lost a write the server had acknowledged (no --db needed).\n";

    // None with `error` set for an unknown flag, a bad value or a non-loopback target.
    static std::optional<LoadOptions> Parse(const std::vector<std::string>& args, std::string& error);
};
