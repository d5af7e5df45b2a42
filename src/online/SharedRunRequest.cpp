/*
 * Fetches one ranked run by its id, without a signed-in user, and parses it into a SharedRun.
 * LoadAsync sorts the outcomes by status and leaves the body to RunOf.
 */
#include "online/SharedRunRequest.h"

#include "online/CloudHttp.h"
#include "online/RecordJson.h"

SharedRun SharedRunRequest::RunOf(const std::string& body) {
    const nlohmann::json json = RecordJson::Object(body);
    SharedRun run;
    run.runId = RecordJson::Text(json, "run_id");
    run.displayName = RecordJson::Text(json, "display_name");
    run.hero = static_cast<int>(RecordJson::Integer(json, "hero"));
    run.score = RecordJson::Integer(json, "score");
    run.turn = RecordJson::Integer(json, "turn");
    run.date = RecordJson::Text(json, "date");
    run.daily = RecordJson::Text(json, "daily");
    const auto log = json.find("log");
    // Only the id and the log are required; the other keys fall back to an empty text or 0.
    if (run.runId.empty() || log == json.end() || !log->is_object()) {
        throw CloudError("the server's run is malformed");
    }
    run.log = log->dump();
    return run;
}

PendingRequest<std::optional<SharedRun>> SharedRunRequest::LoadAsync(const std::string& runId) {
    // An empty id would otherwise send the request to "/v1/runs/" itself.
    if (runId.empty()) {
        return PendingRequest<std::optional<SharedRun>>::Failed("no run id");
    }
    std::string path = "/v1/runs/" + CloudHttp::EscapeSegment(runId);
    // The task owns the finished path, since the caller's runId reference may be gone by the time
    // it runs.
    return PendingRequest<std::optional<SharedRun>>::Run([path = std::move(path)]() -> CloudTask<std::optional<SharedRun>> {
        const HttpAnswer answer = co_await CloudHttp::Send("GET", path);
        // An unknown run is a valid empty result, so it is handled before other statuses become
        // errors.
        if (answer.status == 404) {
            co_return std::nullopt;
        }
        if (answer.status != 200) {
            throw CloudError("the server gave no run: " + std::to_string(answer.status) + " " +
                                 RecordJson::Text(RecordJson::Object(answer.body), "error"),
                             answer.status);
        }
        co_return RunOf(answer.body);
    });
}
