// Fuzzes the pure checks of the service's requests: database paths, record
// shapes, bearer tokens and run logs. The first byte picks the check, the
// rest is the input. Each check must refuse or accept without crashing, and
// what it accepts must hold the promised shape.
#include "command/CommandLog.h"
#include "server/DbPath.h"
#include "server/RecordShape.h"
#include "server/TokenSigner.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// An accepted path names one of the tree's nodes and reads back as it came.
void CheckPath(const std::string& raw) {
    std::string error;
    int status = 0;
    const auto path = DbPath::Parse(raw, error, status);
    if (!path) {
        Require(!error.empty() && (status == 400 || status == 404));
        return;
    }
    Require(path->root == "version" || path->root == "users" || path->root == "scores");
    Require(path->key.empty() || DbPath::IsValidKey(path->key));
    Require(path->root != "users" || !path->key.empty());
    Require(path->Path() == raw);
}

// An accepted record has exactly the record's keys, in order, with their types.
void CheckRecords(const std::string& text) {
    const auto body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded()) {
        return;
    }
    std::string error;
    if (const auto user = RecordShape::User(body, error)) {
        Require(user->size() == 3 && user->begin().key() == "display_name");
        Require((*user)["display_name"].is_string() && (*user)["gold"].is_number_integer() &&
                (*user)["unlock_character_3"].is_boolean());
        Require(nlohmann::ordered_json::parse(user->dump()) == *user);
    }
    if (const auto score = RecordShape::Score(body, "player-1", error)) {
        Require(score->size() == 4 && (*score)["unique_id"] == "player-1");
        Require((*score)["score"].is_number_integer() && (*score)["character_type"].is_number_integer());
        Require(nlohmann::ordered_json::parse(score->dump()) == *score);
    }
}

// No text that the signer did not sign passes as a token; one it signed does.
void CheckToken(const std::string& text) {
    static const TokenSigner signer("fuzz-secret-0123456789abcdef");
    Require(!signer.Verify(text, TokenSigner::kAccess, 0));
    Require(!signer.Verify(text, TokenSigner::kId, 0));
    const std::string uid = DbPath::IsValidKey(text) ? text : "player-1";
    const std::string token = signer.Sign(TokenSigner::kAccess, uid, 100);
    Require(signer.Verify(token, TokenSigner::kAccess, 99) == uid);
    Require(!signer.Verify(token, TokenSigner::kAccess, 100));
    Require(!signer.Verify(token, TokenSigner::kId, 99));
}

// An accepted run log writes out to a log that reads back the same.
void CheckRunLog(const std::string& text) {
    std::string error;
    const auto log = CommandLog::FromJson(text, error);
    if (!log) {
        return;
    }
    const std::string written = log->ToJson();
    const auto again = CommandLog::FromJson(written, error);
    Require(again && again->ToJson() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        CheckPath(input);
        break;
    case 1:
        CheckRecords(input);
        break;
    case 2:
        CheckToken(input);
        break;
    default:
        CheckRunLog(input);
        break;
    }
    return 0;
}
