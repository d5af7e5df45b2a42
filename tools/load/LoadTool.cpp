/*
 * Runs the whole load session and chooses its exit code. In visits mode the players sign in over
 * HTTP, get their records and a verified run each, make their mixed requests and post run logs;
 * then sign-ins and visits are repeated on the store itself for comparison. One `players` vector
 * goes through these phases, so sign-in has to come first: the later HTTP requests use the uid and
 * token it fills in. Writes mode branches off to RunWrites after parsing. Standard exceptions
 * during a run give kFailed, while missed goals in visits mode are only printed.
 */
#include "LoadTool.h"

#include "HttpLoadTarget.h"
#include "LoadDriver.h"
#include "LoadOptions.h"
#include "LoadReport.h"
#include "RunLogMaker.h"
#include "ServerProcess.h"
#include "StoreLoadTarget.h"
#include "WriteLoad.h"
#include "server/OpenStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <random>
#include <thread>

namespace {

constexpr int kHero = 1;
// Distinct logs to post; each is posted by several players.
constexpr std::size_t kMaxRunLogs = 5;

std::string RandomHex(std::size_t bytes) {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto byte = device() & 0xff;
        text += kHex[byte >> 4];
        text += kHex[byte & 0xf];
    }
    return text;
}

// Every CPU of the machine but `reserved`: where the clients run, off the server's CPUs.
std::vector<int> OtherCpus(const std::vector<int>& reserved) {
    std::vector<int> others;
    // An empty list means any CPU to LoadDriver. It also results when `reserved` covers the whole
    // machine or hardware_concurrency() returns 0, and the clients then run unpinned.
    if (reserved.empty()) {
        return others;
    }
    const int count = static_cast<int>(std::thread::hardware_concurrency());
    for (int cpu = 0; cpu < count; ++cpu) {
        if (std::find(reserved.begin(), reserved.end(), cpu) == reserved.end()) {
            others.push_back(cpu);
        }
    }
    return others;
}

// The records a player writes once signed in, and the verified run its score needs.
void PrepareRecords(std::vector<LoadPlayer>& players) {
    for (std::size_t i = 0; i < players.size(); ++i) {
        LoadPlayer& player = players[i];
        player.score = 100 + static_cast<std::int64_t>(i);
        player.hero = kHero;
        player.userJson = nlohmann::ordered_json{{"display_name", "load"},
                                                 {"gold", static_cast<std::int64_t>(i)},
                                                 {"unlock_character_3", i % 2 == 0}}
                              .dump();
        // The uid is copied into the text here, so this has to run after sign-in. Score and hero
        // must agree with the run that Main adds to the store for the same player.
        player.scoreJson = nlohmann::ordered_json{{"unique_id", player.uid},
                                                  {"display_name", "load"},
                                                  {"score", player.score},
                                                  {"character_type", player.hero}}
                               .dump();
    }
}

const std::vector<eRequestKind> kVisit = {eRequestKind::UserRead, eRequestKind::UserWrite, eRequestKind::ScorePost,
                                          eRequestKind::TopRead};

class TempFolder {
public:
    TempFolder() : m_path(std::filesystem::temp_directory_path() / ("tapcrawl-load-" + RandomHex(8))) {
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// --mode writes: against the target, or a server started here on a temporary SQLite file.
int RunWrites(const LoadOptions& options, const std::filesystem::path& serverBinary, std::ostream& out) {
    // Declared before the server so that it is destroyed after it, and the folder outlives the
    // process whose database it may hold.
    TempFolder folder;
    std::unique_ptr<ServerProcess> server;
    WriteLoad::Plan plan{options.targetHost, options.targetPort, options.players, options.connections,
                         std::chrono::duration<double>(options.seconds)};
    if (plan.host.empty()) {
        const std::string db = options.db.empty() ? "sqlite:" + (folder.Path() / "load.sqlite").string() : options.db;
        server = std::make_unique<ServerProcess>(
            ServerProcess::Options{serverBinary, db, RandomHex(32), options.cpus, std::chrono::seconds(30)});
        plan.host = "127.0.0.1";
        plan.port = server->Port();
    }
    out << "tapcrawl-load: record writes of " << plan.players << " players over " << plan.connections
        << " kept-alive connections to " << plan.host << ":" << plan.port << " for " << options.seconds << " s\n"
        << std::flush;
    const WriteLoad::Result result = WriteLoad::Run(plan);
    return WriteLoad::Print(out, plan, result) ? 0 : LoadTool::kFailed;
}

}  // namespace

int LoadTool::Main(const std::string& self, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
    // Looked for before parsing, which would refuse a lone --help as a flag without a value.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << LoadOptions::kUsage;
        return 0;
    }
    std::string error;
    auto options = LoadOptions::Parse(args, error);
    if (!options) {
        err << "tapcrawl-load: " << error << "\n" << LoadOptions::kUsage;
        return kUsage;
    }
    try {
        if (options->server.empty()) {
            options->server = std::filesystem::absolute(self).parent_path() / "tapcrawl-server";
        }
        if (options->mode == "writes") {
            return RunWrites(*options, options->server, out);
        }
        // Locals are destroyed in reverse order, so the store and the server go before the folder
        // that may hold their database, on an exception too.
        TempFolder folder;
        if (options->db.empty()) {
            options->db = "sqlite:" + (folder.Path() / "load.sqlite").string();
        }
        auto store = OpenStore(options->db);
        const std::vector<std::string> logs =
            RunLogMaker::Make(std::min(options->runs, kMaxRunLogs), 1000, kHero);

        std::unique_ptr<ServerProcess> server;
        std::string host = options->targetHost;
        int port = options->targetPort;
        if (host.empty()) {
            server = std::make_unique<ServerProcess>(
                ServerProcess::Options{options->server, options->db, RandomHex(32), options->cpus, std::chrono::seconds(30)});
            host = "127.0.0.1";
            port = server->Port();
        }
        // Only the part of --db before the first colon is printed, such as "sqlite", which keeps a
        // path or credentials in the URL out of the output.
        out << "tapcrawl-load: " << options->players << " players, " << options->connections << " connections, "
            << (options->cpus.empty() ? std::string("any CPU") : std::to_string(options->cpus.size()) + " CPUs")
            << ", store " << options->db.substr(0, options->db.find(':')) << "\n";

        const auto http = [&](int) { return std::make_unique<HttpLoadTarget>(host, port); };
        LoadDriver::Plan plan;
        plan.workers = options->connections;
        plan.limit = std::chrono::duration<double>(options->seconds);
        plan.rate = options->rate;
        plan.cpus = OtherCpus(options->cpus);

        std::vector<LoadPlayer> players(options->players);
        // One request per player with a one-kind mix gives each player a single sign-in.
        plan.requests = players.size();
        plan.mix = {eRequestKind::SignIn};
        const auto signIns = LoadDriver::Run(plan, players, http);
        // A shortfall comes from a failed request or from the time limit; either way some players
        // would have no uid or token for what follows.
        if (signIns.latencies.Of(eRequestKind::SignIn).count != players.size()) {
            err << "tapcrawl-load: not every player could sign in\n";
            return kFailed;
        }
        PrepareRecords(players);
        // Added before the visits, because a score post needs a verified run behind it. With
        // --target this reaches the server only if --db names the store that server uses.
        for (const LoadPlayer& player : players) {
            store->AddRun({"load-" + player.uid, player.uid, player.score, player.hero, "load", 0, "", ""});
        }

        // A visit is four requests, so 40000 requests are 10000 visits, or five for each of 2000
        // players.
        plan.requests = options->requests;
        plan.mix = kVisit;
        const auto visits = LoadDriver::Run(plan, players, http);

        LoadReport::RunChecks runChecks;
        if (!logs.empty()) {
            // Copied after sign-in, so the runners carry a uid and token, while the run logs stay
            // out of `players`. Runners beyond --runs would have nothing to post, hence the min.
            std::vector<LoadPlayer> runners(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(std::min(options->runs, players.size())));
            for (std::size_t i = 0; i < runners.size(); ++i) {
                runners[i].runLog = logs[i % logs.size()];
            }
            // One connection, each run check followed by a /healthz: the two
            // round trips are timed on the same connection.
            LoadDriver::Plan serial = plan;
            serial.workers = 1;
            serial.rate = 0;
            // Two requests per run, as checks and /healthz alternate: --runs 200 makes 400
            // requests.
            serial.requests = 2 * options->runs;
            serial.mix = {eRequestKind::RunCheck, eRequestKind::Health};
            runChecks.serial = LoadDriver::Run(serial, runners, http);
            // Every connection at once; the server's CPU time over the phase
            // tells how many checks one core does.
            LoadDriver::Plan parallel = plan;
            parallel.rate = 0;
            parallel.requests = options->runs;
            parallel.mix = {eRequestKind::RunCheck};
            // Read around the parallel phase alone, so start-up, visits and the serial checks are
            // left out of the difference.
            const auto cpuBefore = server ? server->CpuSeconds() : std::nullopt;
            runChecks.parallel = LoadDriver::Run(parallel, runners, http);
            const auto cpuAfter = server ? server->CpuSeconds() : std::nullopt;
            if (cpuBefore && cpuAfter) {
                runChecks.serverCpuSeconds = *cpuAfter - *cpuBefore;
            }
            runChecks.connections = parallel.workers;
        }
        // Has to follow the last CpuSeconds() call. The direct phases use the CPUs the server had
        // and should not compete with it; a --target server is not touched by this.
        server.reset();

        // The same work on the store itself, on the server's CPUs.
        const auto direct = [&](int worker) { return std::make_unique<StoreLoadTarget>(*store, worker); };
        plan.cpus = options->cpus;
        plan.rate = 0;
        plan.requests = players.size();
        plan.mix = {eRequestKind::SignIn};
        const auto directSignIns = LoadDriver::Run(plan, players, direct);
        // Repeats the number of requests really made, failures included, not the number asked for:
        // if the time limit cut 40000 off at 31000, the store is given 31000.
        plan.requests = visits.latencies.Total().count + visits.latencies.Total().failures;
        plan.mix = kVisit;
        const auto directVisits = LoadDriver::Run(plan, players, direct);

        LoadReport::PrintPhase(out, "sign-in", signIns, &directSignIns);
        LoadReport::PrintPhase(out, "players' visits", visits, &directVisits);
        if (!logs.empty()) {
            LoadReport::PrintRunChecks(out, runChecks);
        }
        LoadReport::PrintGoals(out, visits, directVisits);
        return 0;
    } catch (const std::exception& e) {
        err << "tapcrawl-load: " << e.what() << "\n";
        return kFailed;
    }
}
