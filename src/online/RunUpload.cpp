/*
 * Posts a finished run's log as the signed-in user and turns the reply into a RunPosted. A
 * refusal, or a run that does not rank, ends the task with a CloudError instead of a result.
 */
#include "online/RunUpload.h"

#include "online/CloudAuth.h"
#include "online/CloudUser.h"
#include "online/RecordJson.h"

PendingRequest<RunPosted> RunUpload::UploadAsync(const std::shared_ptr<CloudAuth>& auth, std::string runLog) {
    std::shared_ptr<CloudUser> user = auth ? auth->CurrentUser() : nullptr;
    if (!user) {
        return PendingRequest<RunPosted>::Failed("no user is signed in");
    }
    return PendingRequest<RunPosted>::Run([auth, user, runLog = std::move(runLog)]() -> CloudTask<RunPosted> {
        const HttpAnswer answer = co_await auth->SendAsUser(user, "POST", "/v1/runs", runLog);
        if (answer.status != 201 && answer.status != 200) {
            throw CloudError("the server did not accept the run: " + std::to_string(answer.status) + " " +
                                 RecordJson::Text(RecordJson::Object(answer.body), "error"),
                             answer.status);
        }
        const nlohmann::json body = RecordJson::Object(answer.body);
        // A reply without the key passes and leaves ranked false in the result. A key that is
        // present but false, or not a boolean, is thrown as an error.
        if (body.contains("ranked") && !RecordJson::Flag(body, "ranked")) {
            throw CloudError("the server checked the run, but it does not rank (it was started without a run ticket)");
        }
        RunPosted posted;
        posted.runId = RecordJson::Text(body, "run_id");
        posted.score = RecordJson::Integer(body, "score");
        posted.ranked = RecordJson::Flag(body, "ranked");
        posted.daily = RecordJson::Text(body, "daily");
        // A reply without this key gives 0, the value RunPosted uses for no daily run.
        posted.dailyRank = static_cast<int>(RecordJson::Integer(body, "daily_rank"));
        co_return posted;
    });
}
