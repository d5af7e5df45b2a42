#include "support/TestWorld.h"

#include "app/lib/OnlineBackend.h"
#include "engine/KeyValueStore.h"
#include "online/CloudAuth.h"
#include "online/CloudEndpoint.h"
#include "online/CloudUser.h"
#include "online/CredentialFile.h"
#include "online/IHttpBackend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <string>
#include <thread>

namespace {

// One GET to the configured endpoint through the game's own HTTP, answered
// on a thread of its own as the cloud client's requests are.
std::future<HttpResult> GetLater(const std::string& path) {
    HttpCall call{"GET", CloudEndpoint::BaseUrl(), path, "", "", 3000, 8000, 8000};
    return std::async(std::launch::async, [call] {
        HttpResult answer;
        IHttpBackend::Default().Send(call, [&answer](HttpResult result) { answer = std::move(result); });
        return answer;
    });
}

AppOptions Embedded() {
    AppOptions options;
    options.online = eOnlineMode::Embedded;
    return options;
}

// The names of the shared libraries a program asks the dynamic loader for.
std::string NeededLibraries(const std::string& program) {
    std::string out;
    FILE* pipe = popen(("readelf -d " + program + " 2>&1").c_str(), "r");
    if (!pipe) {
        return out;
    }
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, count);
    }
    pclose(pipe);
    return out;
}

}  // namespace

// The cloud client is pointed at the embedded service before its code is
// loaded; what it sends meanwhile is answered once the service runs.
TEST(OnlineBackendTest, ARequestSentBeforeTheEmbeddedServiceLoadsIsAnswered) {
    TempDir data;
    KeyValueStore prefs(std::string(KeyValueStore::kInMemoryFile));
    OnlineBackend backend;
    ASSERT_EQ(backend.Start(Embedded(), data.Path(), prefs, true), std::nullopt);
    ASSERT_TRUE(backend.IsOnline());
    ASSERT_TRUE(CloudEndpoint::IsConfigured());

    std::future<HttpResult> early = GetLater("/healthz");
    EXPECT_EQ(early.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "answered before the service was loaded";
    backend.LoadService();
    const HttpResult answer = early.get();
    ASSERT_TRUE(answer.answered) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "service.sqlite"));
}

// The embedded service listens on another port at every launch; a player
// signed in to it at one launch is still signed in at the next, and the
// service takes the kept sign-in.
TEST(OnlineBackendTest, ASignInOnTheEmbeddedServiceHoldsAtTheNextLaunch) {
    TempDir data;
    KeyValueStore prefs(std::string(KeyValueStore::kInMemoryFile));
    const auto credentials = [&data] {
        return CredentialFile(data.Path() / CloudAuth::kCredentialFile, CloudEndpoint::ServiceName());
    };
    const auto post = [](const std::string& path, const std::string& body) {
        HttpCall call{"POST", CloudEndpoint::BaseUrl(), path, body, "", 3000, 8000, 8000};
        HttpResult answer;
        IHttpBackend::Default().Send(call, [&answer](HttpResult result) { answer = std::move(result); });
        return answer;
    };
    std::string uid;
    {
        OnlineBackend backend;
        ASSERT_EQ(backend.Start(Embedded(), data.Path(), prefs, false), std::nullopt);
        const HttpResult signedIn = post("/v1/auth/anonymous", "");
        ASSERT_EQ(signedIn.status, 200) << signedIn.error << signedIn.body;
        const auto session = nlohmann::json::parse(signedIn.body);
        uid = session.at("uid");
        credentials().Save(CloudUser(uid, "", "", session.at("refresh_token")));
    }
    OnlineBackend backend;
    ASSERT_EQ(backend.Start(Embedded(), data.Path(), prefs, false), std::nullopt);
    const auto kept = credentials().Load();
    ASSERT_NE(kept, nullptr) << "the sign-in of the last launch was not found";
    EXPECT_EQ(kept->UserId(), uid);
    const HttpResult refreshed =
        post("/v1/auth/refresh", nlohmann::json{{"refresh_token", kept->RefreshToken()}}.dump());
    ASSERT_EQ(refreshed.status, 200) << refreshed.error << refreshed.body;
    EXPECT_EQ(nlohmann::json::parse(refreshed.body).at("uid"), uid);
}

// A service that cannot open its database takes the endpoint away, and a
// request that was waiting for it fails instead of waiting for an answer
// that never comes.
TEST(OnlineBackendTest, AnEmbeddedServiceThatCannotStartLeavesTheGameOffline) {
    TempDir data;
    std::filesystem::create_directory(data.Path() / "service.sqlite");
    KeyValueStore prefs(std::string(KeyValueStore::kInMemoryFile));
    OnlineBackend backend;
    ASSERT_EQ(backend.Start(Embedded(), data.Path(), prefs, true), std::nullopt);
    std::future<HttpResult> early = GetLater("/healthz");
    backend.LoadService();
    EXPECT_FALSE(early.get().answered);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (CloudEndpoint::IsConfigured() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(CloudEndpoint::IsConfigured());
}

// The service's libraries are the module's alone: the game's executable asks
// the loader for none of them at start-up.
TEST(OnlineBackendTest, TheGameLinksNoneOfTheServiceLibraries) {
    const std::string needed = NeededLibraries(TAPCRAWL_BINARY);
    ASSERT_NE(needed.find("libSDL2"), std::string::npos) << needed;
    for (const char* library : {"libpq", "libpqxx", "libicuuc", "libsodium", "libssl", "libcrypto", "libcpp-httplib"}) {
        EXPECT_EQ(needed.find(library), std::string::npos) << TAPCRAWL_BINARY << " needs " << library;
    }
}
