/*
 * Starts a server on a free port and turns each HTTP answer into a plain Reply. Get, Put and Post
 * all pass through Bearer and ToReply, and Anonymous is built on Post.
 */
#include "server/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

httplib::Headers Bearer(const std::string& token) {
    // An empty token sends no Authorization header at all, which is how tests make a request
    // without signing in.
    return token.empty() ? httplib::Headers{} : httplib::Headers{{"Authorization", "Bearer " + token}};
}

ServerFixture::Reply ToReply(const httplib::Result& result) {
    ServerFixture::Reply reply;
    // Without an answer the test is marked as failed and the Reply keeps status 0, so the caller
    // can go on comparing.
    if (!result) {
        ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    reply.text = result->body;
    // With exceptions turned off, a body that is not JSON becomes a discarded value; its raw text
    // is still in text.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}

}  // namespace

// The default path can use dir because dir is declared before db and so is built first. The db,
// secret and passwordLimits of a given config are overwritten here.
ServerFixture::ServerFixture(std::string database, ServerConfig config)
    : db(database.empty() ? "sqlite:" + (dir.Path() / "server.sqlite").string() : std::move(database)) {
    config.db = db;
    config.secret = kSecret;
    config.passwordLimits = PasswordLimits::Minimum();
    server = std::make_unique<TapcrawlServer>(std::move(config));
    const int port = server->Start();
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
}

ServerFixture::Reply ServerFixture::Get(const std::string& path, const std::string& token) {
    return ToReply(client->Get(path, Bearer(token)));
}

ServerFixture::Reply ServerFixture::Put(const std::string& path, const std::string& body, const std::string& token) {
    return ToReply(client->Put(path, Bearer(token), body, "application/json"));
}

ServerFixture::Reply ServerFixture::Post(const std::string& path, const std::string& body, const std::string& token) {
    return ToReply(client->Post(path, Bearer(token), body, "application/json"));
}

std::pair<std::string, std::string> ServerFixture::Anonymous() {
    const Reply reply = Post("/v1/auth/anonymous", "");
    EXPECT_EQ(reply.status, 200) << reply.text;
    return {reply.body.value("uid", ""), reply.body.value("token", "")};
}
