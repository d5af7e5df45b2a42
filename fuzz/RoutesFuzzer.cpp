// Fuzzes the service's routes and access rules through a real server on
// loopback. The first byte picks the method, the second whose token goes
// with the request; the rest is the path, a newline, and the body. No
// request may be answered with a server error, and no request made without
// player B's token may change player B's records.
#include "server/OpenStore.h"
#include "server/TapcrawlServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct Player {
    std::string uid;
    std::string token;
};

struct Service {
    std::filesystem::path folder;
    std::unique_ptr<TapcrawlServer> server;
    std::unique_ptr<httplib::Client> client;
    Player a;
    Player b;
    std::string bUser;
    std::string bScore;

    Service() {
        folder = std::filesystem::temp_directory_path() / ("tapcrawl-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        ServerConfig config;
        config.db = "sqlite:" + (folder / "fuzz.sqlite").string();
        config.secret = "fuzz-secret-0123456789abcdef";
        config.passwordLimits = PasswordLimits::Minimum();
        // Millions of requests from one client: the limits would answer most of them with 429.
        config.throttles.enabled = false;
        server = std::make_unique<TapcrawlServer>(config);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Start());
        client->set_keep_alive(true);
        a = SignIn();
        b = SignIn();
        OpenStore(config.db)->AddRun({"fuzz-run", b.uid, 50, 1, "fuzz", 0, "", ""});
        bUser = R"({"display_name":"b","gold":7,"unlock_character_3":true})";
        const std::string score = R"({"unique_id":")" + b.uid + R"(","display_name":"b","score":50,"character_type":1)";
        Require(Put("/v1/db/users/" + b.uid, bUser, b.token) == 200);
        Require(Put("/v1/db/scores/" + b.uid, score + "}", b.token) == 200);
        // The service keeps the score with the run behind it.
        bScore = score + R"(,"run_id":"fuzz-run"})";
    }

    ~Service() {
        server->Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    Player SignIn() {
        const auto res = client->Post("/v1/auth/anonymous", "", "application/json");
        Require(res && res->status == 200);
        const auto session = nlohmann::json::parse(res->body);
        return {session["uid"], session["token"]};
    }

    int Put(const std::string& path, const std::string& body, const std::string& token) {
        const auto res = client->Put(path.c_str(), {{"Authorization", "Bearer " + token}}, body, "application/json");
        return res ? res->status : 0;
    }

    std::string Read(const std::string& path) {
        auto res = client->Get(path.c_str(), {{"Authorization", "Bearer " + b.token}});
        if (!res) {
            // A malformed request before may have left the kept-alive connection closed.
            res = client->Get(path.c_str(), {{"Authorization", "Bearer " + b.token}});
        }
        Require(res && res->status == 200);
        return res->body;
    }
};

Service& TheService() {
    static Service service;
    return service;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    Service& service = TheService();
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto newline = rest.find('\n');
    const std::string path = "/" + rest.substr(0, newline);
    const std::string body = newline == std::string::npos ? "" : rest.substr(newline + 1);

    httplib::Headers headers;
    switch (data[1] % 3) {
    case 0:
        break;
    case 1:
        headers.emplace("Authorization", "Bearer " + service.a.token);
        break;
    default:
        headers.emplace("Authorization", "Bearer " + service.a.token.substr(0, service.a.token.size() / 2) + body.substr(0, 8));
        break;
    }
    const auto send = [&]() {
        switch (data[0] % 4) {
        case 0:
            return service.client->Get(path.c_str(), headers);
        case 1:
            return service.client->Put(path.c_str(), headers, body, "application/json");
        case 2:
            return service.client->Post(path.c_str(), headers, body, "application/json");
        default:
            return service.client->Delete(path.c_str(), headers, body, "application/json");
        }
    };
    const httplib::Result res = send();
    // A request the client could not even send says nothing about the server.
    if (res) {
        Require(res->status < 500);
    }
    Require(service.Read("/v1/db/users/" + service.b.uid) == service.bUser);
    Require(service.Read("/v1/db/scores/" + service.b.uid) == service.bScore);
    return 0;
}
