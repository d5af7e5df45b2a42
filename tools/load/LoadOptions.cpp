/*
 * Reads the command line as pairs of flag and value into a LoadOptions that starts from its
 * defaults. Each value is checked as it is read, and the first bad one ends the parse with a
 * message in `error` and no options, so a caller gets either a complete set or none. The rule that
 * spans several flags is checked after the loop, when their order no longer matters.
 */
#include "LoadOptions.h"

#include <charconv>
#include <sstream>

namespace {

template <typename Number>
bool ParseNumber(const std::string& text, Number& value, Number low, Number high) {
    // from_chars takes no leading space or plus sign, and the end check refuses trailing text such
    // as "8x". A NaN fails the range comparisons, so it is refused too. `value` may already be
    // overwritten when this returns false.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool ParseCpus(const std::string& text, std::vector<int>& cpus) {
    std::stringstream list(text);
    std::string item;
    // "0,1" gives {0, 1}, while "0,,1" fails on its empty middle item. Numbers are appended, so a
    // repeated --cpus adds to the list.
    while (std::getline(list, item, ',')) {
        int cpu = 0;
        if (!ParseNumber(item, cpu, 0, 1023)) {
            return false;
        }
        cpus.push_back(cpu);
    }
    return !cpus.empty();
}

bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }

}  // namespace

std::optional<LoadOptions> LoadOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LoadOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--db") {
            options.db = value;
        } else if (flag == "--server") {
            options.server = value;
        } else if (flag == "--mode") {
            options.mode = value;
            ok = value == "visits" || value == "writes";
        } else if (flag == "--target") {
            // HOST:PORT or the URL http://HOST:PORT[/].
            std::string address = value.starts_with("http://") ? value.substr(7) : value;
            if (address.ends_with('/')) {
                address.pop_back();
            }
            // The last colon splits off the port, since an IPv6 host has colons itself:
            // "[::1]:8080" gives "[::1]" and 8080, and the brackets are then dropped to match
            // IsLoopback. With no colon the host stays empty and the value is refused.
            const auto colon = address.rfind(':');
            options.targetHost = address.substr(0, colon == std::string::npos ? 0 : colon);
            if (options.targetHost.size() > 2 && options.targetHost.front() == '[' && options.targetHost.back() == ']') {
                options.targetHost = options.targetHost.substr(1, options.targetHost.size() - 2);
            }
            ok = colon != std::string::npos && ParseNumber(address.substr(colon + 1), options.targetPort, 1, 65535);
            if (ok && !IsLoopback(options.targetHost)) {
                error = "--target must be a loopback address, not " + options.targetHost;
                return std::nullopt;
            }
        } else if (flag == "--cpus") {
            ok = ParseCpus(value, options.cpus);
        } else if (flag == "--players") {
            // The type is spelled out because the int literal 1 would otherwise clash with
            // std::size_t in deduction.
            ok = ParseNumber<std::size_t>(value, options.players, 1, kMaxPlayers);
        } else if (flag == "--requests") {
            ok = ParseNumber<std::size_t>(value, options.requests, 1, kMaxRequests);
        } else if (flag == "--duration") {
            ok = ParseNumber<double>(value, options.seconds, 0.1, kMaxSeconds);
        } else if (flag == "--connections") {
            ok = ParseNumber<std::size_t>(value, options.connections, 1, kMaxConnections);
        } else if (flag == "--rate") {
            ok = ParseNumber<double>(value, options.rate, 0, 1e7);
        } else if (flag == "--runs") {
            ok = ParseNumber<std::size_t>(value, options.runs, 0, 100000);
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + flag + ": " + value;
            return std::nullopt;
        }
    }
    if (!options.targetHost.empty() && options.db.empty() && options.mode == "visits") {
        error = "--target needs --db, the store that server uses (for the verified runs and the direct figures)";
        return std::nullopt;
    }
    return options;
}
