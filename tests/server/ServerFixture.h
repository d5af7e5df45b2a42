#pragma once

#include "server/TapcrawlServer.h"
#include "support/TestWorld.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// A real TapcrawlServer on 127.0.0.1, any free port, over a store at `db`
// (a SQLite file in a temp folder when empty), with cheap password hashes,
// and an HTTP client for it.
struct ServerFixture {
    static constexpr const char* kSecret = "test-secret-0123456789abcdef";

    explicit ServerFixture(std::string db = "", ServerConfig config = {});

    struct Reply {
        int status = 0;
        nlohmann::json body;
        std::string text;
    };
    Reply Get(const std::string& path, const std::string& token = "");
    Reply Put(const std::string& path, const std::string& body, const std::string& token = "");
    Reply Post(const std::string& path, const std::string& body, const std::string& token = "");

    // A new anonymous player: its uid and access token.
    std::pair<std::string, std::string> Anonymous();

    TempDir dir;
    std::string db;
    std::unique_ptr<TapcrawlServer> server;
    std::unique_ptr<httplib::Client> client;
};
