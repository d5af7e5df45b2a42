/*
 * Turns the command-line words into an exit code, by running the server until a stop signal or by
 * writing one value to the store. Main picks the path; both paths split their words with Options,
 * read numbers with Number and report bad words through Usage before a store is opened. Serve
 * fills a ServerConfig, finds the signing secret, sets up the logs, blocks the stop signals and
 * only then starts the server, whose threads inherit that mask. The calling thread then waits for
 * a signal and stops the server.
 */
#include "server/ServerTool.h"

#include "server/CorsPolicy.h"
#include "server/OpenStore.h"
#include "server/ServerSecret.h"
#include "server/TapcrawlServer.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace {

// Goes to out for --help and to err after a usage error. The defaults it names are plain text that
// nothing here ties to the config's values, so a changed default has to be changed here too.
constexpr const char* kUsageText =
    "usage: tapcrawl-server [--db URL] [--listen HOST:PORT] [--secret-file FILE] [--content DIR] [--static DIR] "
    "[--max-body BYTES]\n"
    "                       [--allow-origin ORIGIN]... [--workers N] [--max-connections N]\n"
    "                       [--max-client-connections N] [--max-header-bytes BYTES] [--max-header-fields N]\n"
    "                       [--header-timeout S] [--body-timeout S] [--idle-timeout S] [--write-timeout S]\n"
    "                       [--drain-timeout S] [--run-check-timeout S] [--run-check-max-commands N]\n"
    "                       [--access-log FILE|-] [--throttle on|off] [--db-connect-timeout SECONDS]\n"
    "                       [--db-statement-timeout MS]\n"
    "       tapcrawl-server admin set-version N [--db URL]\n"
    "The signing secret comes from --secret-file FILE or the TAPCRAWL_SECRET environment variable.\n"
    "--allow-origin http://host:port lets pages from that origin call the service from a browser "
    "(repeat it for more origins).\n"
    "--throttle off lets every client go as fast as it likes (load tests only); on by default.\n"
    "A database call fails after --db-statement-timeout MS (5000), a connection attempt after\n"
    "--db-connect-timeout SECONDS (5).\n"
    "A run check refuses a log of more than --run-check-max-commands N commands (10000) and gives up\n"
    "on a replay still running after --run-check-timeout S (5).\n"
    "Standard error gets a line per request (method, path, status); --access-log FILE appends the\n"
    "access log, a JSON line per request, to FILE (created owner-only), --access-log - writes it to\n"
    "standard error instead of those lines. SIGTERM or SIGINT stops the server: it stops accepting,\n"
    "finishes the requests under way (at most --drain-timeout) and exits 0.\n";

// The HTTP layer's limits that the command line sets.
struct CountFlag {
    const char* name;
    // Where the value goes in HttpLimits. Serve's list of known options and its parsing loop both
    // run over the table, so apart from the usage text a new row is enough to add a flag.
    std::size_t HttpLimits::*field;
};
constexpr CountFlag kCountFlags[] = {
    {"--workers", &HttpLimits::workers},
    {"--max-connections", &HttpLimits::maxConnections},
    {"--max-client-connections", &HttpLimits::maxConnectionsPerClient},
    {"--max-header-bytes", &HttpLimits::maxHeaderBytes},
    {"--max-header-fields", &HttpLimits::maxHeaderFields},
};
struct SecondsFlag {
    const char* name;
    HttpLimits::Duration HttpLimits::*field;
};
constexpr SecondsFlag kSecondsFlags[] = {
    {"--header-timeout", &HttpLimits::headerTimeout}, {"--body-timeout", &HttpLimits::bodyTimeout},
    {"--idle-timeout", &HttpLimits::idleTimeout},     {"--write-timeout", &HttpLimits::writeTimeout},
    {"--drain-timeout", &HttpLimits::drainTimeout},
};
constexpr double kMaxSeconds = 24 * 3600;

// A log file that lines are appended to, each with one write, so that lines
// from several threads (or processes) never interleave. Only its owner may read it:
// it names clients' addresses and players' ids.
class AppendFile {
public:
    explicit AppendFile(const std::string& path)
        : m_fd(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)) {
        if (m_fd < 0) {
            throw std::runtime_error("cannot open the access log " + path + ": " + std::strerror(errno));
        }
    }
    ~AppendFile() { close(m_fd); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // O_APPEND puts the text at the end of the file. The result is dropped, so a failed write
    // costs a log line and throws nothing.
    void Append(const std::string& text) const { [[maybe_unused]] const auto written = write(m_fd, text.data(), text.size()); }

private:
    int m_fd;
};

// The calling thread's stop signals blocked (so that only sigwait sees them;
// threads started meanwhile inherit the mask), and unblocked again at the end.
class StopSignals {
public:
    // The mask from before goes to m_before, so that the destructor brings back exactly what the
    // caller had, even if a stop signal was blocked already.
    StopSignals() {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGINT);
        sigaddset(&m_signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &m_signals, &m_before);
    }
    ~StopSignals() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // sigwait also takes a signal that is already pending, so one that arrives while the server is
    // still starting ends the wait at once instead of being lost.
    int Wait() const {
        int signal = 0;
        sigwait(&m_signals, &signal);
        return signal;
    }

private:
    sigset_t m_signals;
    sigset_t m_before;
};

int Usage(std::ostream& err, const std::string& problem) {
    err << "tapcrawl-server: " << problem << "\n" << kUsageText;
    return ServerTool::kUsage;
}

// Takes the text only when the whole of it is one number that fits T: "80" gives 80, while "",
// "80x", "+80" and " 80" give none, and so does "-1" for an unsigned T.
template <typename T>
std::optional<T> Number(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "--name value" pairs among `names`, each name's values in order; the words
// that are no option go to `positional`.
std::optional<std::map<std::string, std::vector<std::string>>> Options(const std::vector<std::string>& args,
                                                                       const std::vector<std::string>& names,
                                                                       std::vector<std::string>& positional,
                                                                       std::string& error) {
    std::map<std::string, std::vector<std::string>> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!args[i].starts_with("--")) {
            positional.push_back(args[i]);
            continue;
        }
        // The whole word has to match, so "--db=URL" is unknown. A word with a single dash does
        // not get here; it counts as positional.
        if (std::find(names.begin(), names.end(), args[i]) == names.end()) {
            error = "unknown option " + args[i];
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return std::nullopt;
        }
        // The next word is the value whatever it looks like, which lets "--access-log -" through.
        // Repeats pile up in order, so back() is the last one given.
        values[args[i]].push_back(args[i + 1]);
        ++i;
    }
    return values;
}

}  // namespace

// The words come without the program's name. Help and "admin" are recognised only as the first
// word.
int ServerTool::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
        out << kUsageText;
        return 0;
    }
    if (!args.empty() && args.front() == "admin") {
        return Admin(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    return Serve(args, out, err);
}

// Writes the "version" node straight into the store, with no server or secret needed. Bad words
// give kUsage before the store is opened; a store that fails gives kFailed.
int ServerTool::Admin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    std::string error;
    const auto options = Options(args, {"--db"}, positional, error);
    if (!options) {
        return Usage(err, error);
    }
    if (positional.size() != 2 || positional[0] != "set-version") {
        return Usage(err, "admin takes: set-version N");
    }
    // The type sets the upper limit: "2147483648" does not fit std::int32_t and is refused like
    // "abc".
    const auto version = Number<std::int32_t>(positional[1]);
    if (!version || *version < 1) {
        return Usage(err, "the version is a whole number from 1 to 2147483647, got " + positional[1]);
    }
    const std::string db = options->count("--db") ? options->at("--db").back() : kDefaultDb;
    try {
        // The opened store is a temporary that is gone at the end of this statement, before
        // success is printed. The number's digits serve as the node's JSON text.
        OpenStore(db)->WriteNode("version", std::to_string(*version));
    } catch (const std::exception& e) {
        err << "tapcrawl-server: " << e.what() << "\n";
        return kFailed;
    }
    out << "version set to " << *version << "\n";
    return 0;
}

// Checks the options first, so a usage error returns kUsage before the secret is read, a log is
// opened or a port is bound. From the try block on, a failure returns kFailed; a stop by signal
// returns 0.
int ServerTool::Serve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    std::string error;
    // Options refuses a name that is not in this list, so an option read further down has to be
    // here or in one of the two tables.
    std::vector<std::string> names = {"--db",           "--listen",           "--secret-file", "--content",
                                      "--static",       "--max-body",         "--allow-origin",
                                      "--run-check-timeout", "--run-check-max-commands", "--access-log", "--throttle",
                                      "--db-connect-timeout", "--db-statement-timeout"};
    for (const CountFlag& flag : kCountFlags) {
        names.push_back(flag.name);
    }
    for (const SecondsFlag& flag : kSecondsFlags) {
        names.push_back(flag.name);
    }
    const auto options = Options(args, names, positional, error);
    if (!options) {
        return Usage(err, error);
    }
    if (!positional.empty()) {
        return Usage(err, "unexpected argument " + positional.front());
    }
    // The last one wins when an option is repeated; none means it was not given. --allow-origin is
    // read from options directly, because there each value counts.
    const auto value = [&options](const char* name) -> std::optional<std::string> {
        const auto it = options->find(name);
        return it == options->end() ? std::nullopt : std::optional(it->second.back());
    };
    ServerConfig config;
    config.db = value("--db").value_or(kDefaultDb);
    const std::string listen = value("--listen").value_or("127.0.0.1:8080");
    const auto colon = listen.rfind(':');
    const auto port = colon == std::string::npos ? std::nullopt : Number<int>(listen.substr(colon + 1));
    if (!port || *port < 0 || *port > 65535 || colon == 0) {
        return Usage(err, "--listen takes HOST:PORT, got " + listen);
    }
    config.host = listen.substr(0, colon);
    config.port = *port;
    if (const auto content = value("--content")) {
        config.contentDir = *content;
    }
    if (const auto folder = value("--static")) {
        config.staticDir = *folder;
    }
    if (const auto origins = options->find("--allow-origin"); origins != options->end()) {
        // Checked here so that a bad origin is a usage error with its reason. The texts go into
        // the config as given, not in normalized form.
        for (const std::string& origin : origins->second) {
            std::string problem;
            if (!CorsPolicy::Normalize(origin, problem)) {
                return Usage(err, "--allow-origin takes scheme://host[:port], got \"" + origin + "\": " + problem);
            }
        }
        config.allowedOrigins = origins->second;
    }
    if (const auto maxBody = value("--max-body")) {
        const auto bytes = Number<std::size_t>(*maxBody);
        if (!bytes || *bytes == 0) {
            return Usage(err, "--max-body takes a number of bytes, got " + *maxBody);
        }
        config.maxBodyBytes = *bytes;
    }
    if (const auto throttle = value("--throttle")) {
        if (*throttle != "on" && *throttle != "off") {
            return Usage(err, "--throttle takes on or off, got " + *throttle);
        }
        config.throttles.enabled = *throttle == "on";
    }
    if (const auto connect = value("--db-connect-timeout")) {
        const auto number = Number<int>(*connect);
        if (!number || *number < 2 || *number > 600) {
            return Usage(err, "--db-connect-timeout takes 2 to 600 seconds, got " + *connect);
        }
        config.storeTimeouts.connectSeconds = *number;
    }
    if (const auto ms = value("--db-statement-timeout")) {
        const auto number = Number<int>(*ms);
        if (!number || *number < 1 || *number > 600000) {
            return Usage(err, "--db-statement-timeout takes 1 to 600000 milliseconds, got " + *ms);
        }
        config.storeTimeouts.statementMilliseconds = *number;
    }
    for (const CountFlag& flag : kCountFlags) {
        if (const auto text = value(flag.name)) {
            // An option not given leaves the default in HttpLimits. "--workers 8" sets
            // config.http.workers to 8 through the row's member pointer.
            const auto count = Number<std::size_t>(*text);
            if (!count || *count == 0) {
                return Usage(err, std::string(flag.name) + " takes a whole number above 0, got " + *text);
            }
            config.http.*flag.field = *count;
        }
    }
    // True when the option is absent, which leaves the default in place, or holds a usable time;
    // on false the caller reports it. More than 24 * 3600 = 86400 seconds is refused.
    const auto seconds = [&](const char* name, HttpLimits::Duration& into) -> bool {
        const auto text = value(name);
        if (!text) {
            return true;
        }
        const auto number = Number<double>(*text);
        if (!number || *number <= 0 || *number > kMaxSeconds) {
            return false;
        }
        into = std::chrono::duration_cast<HttpLimits::Duration>(std::chrono::duration<double>(*number));
        // A tiny time above 0 can be cut down to 0 by the cast, so the result is tested again.
        return into.count() > 0;
    };
    for (const SecondsFlag& flag : kSecondsFlags) {
        if (!seconds(flag.name, config.http.*flag.field)) {
            return Usage(err, std::string(flag.name) + " takes a number of seconds above 0, got " + *value(flag.name));
        }
    }
    if (const auto text = value("--run-check-max-commands")) {
        const auto count = Number<std::size_t>(*text);
        if (!count || *count == 0) {
            return Usage(err, "--run-check-max-commands takes a whole number above 0, got " + *text);
        }
        config.runCheck.maxCommands = *count;
    }
    if (!seconds("--run-check-timeout", config.runCheck.time)) {
        return Usage(err, "--run-check-timeout takes a number of seconds above 0, got " + *value("--run-check-timeout"));
    }
    try {
        // The file wins over the environment, and a file that cannot be used throws instead of
        // falling back to the variable.
        if (const auto file = value("--secret-file")) {
            config.secret = ServerSecret::FromFile(*file);
        } else if (const auto secret = ServerSecret::FromEnvironment()) {
            config.secret = *secret;
        } else {
            err << "tapcrawl-server: no signing secret: set the environment variable "
                << ServerSecret::kEnvironmentVariable << " or give --secret-file FILE\n";
            return kFailed;
        }
        // Holds for both sources: 15 bytes are refused, 16 pass.
        if (config.secret.size() < ServerSecret::kMinimumLength) {
            err << "tapcrawl-server: the signing secret is shorter than " << ServerSecret::kMinimumLength
                << " bytes\n";
            return kFailed;
        }
        // Guards err, which the server's threads write to through toErr. Like accessFile it is
        // declared before server and so outlives it; the log callbacks hold references to both.
        std::mutex logMutex;
        const auto toErr = [&err, &logMutex](const std::string& line) {
            std::lock_guard lock(logMutex);
            err << line << "\n" << std::flush;
        };
        const auto accessLog = value("--access-log");
        std::optional<AppendFile> accessFile;
        // With FILE the JSON lines go to the file and the short request lines still go to err.
        // With "-" the JSON lines take err and requestLog stays unset. Without the option only
        // requestLog is set.
        if (accessLog && *accessLog != "-") {
            accessFile.emplace(*accessLog);
            config.accessLog = [&accessFile](const std::string& line) { accessFile->Append(line + "\n"); };
        }
        if (accessLog && *accessLog == "-") {
            config.accessLog = toErr;
        } else {
            config.requestLog = toErr;
        }
        // Has to come before the server starts, since a thread gets the mask of the one that makes
        // it: a thread with SIGTERM unblocked could take the signal and end the process without a
        // drain.
        const StopSignals stopSignals;
        TapcrawlServer server(config);
        const int bound = server.Start();
        // The flush lets a process that reads this through a pipe learn at once that the server is
        // up.
        out << "listening on " << config.host << ":" << bound << "\n" << std::flush;
        stopSignals.Wait();
        out << "stopping: finishing the requests under way\n" << std::flush;
        server.Stop();
        out << "stopped\n" << std::flush;
    } catch (const std::exception& e) {
        err << "tapcrawl-server: " << e.what() << "\n";
        return kFailed;
    }
    return 0;
}
