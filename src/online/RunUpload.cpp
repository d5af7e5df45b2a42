#include "online/RunUpload.h"

#include "online/CloudAuth.h"
#include "online/CloudUser.h"
#include "online/RecordJson.h"

PendingRequest<std::int64_t> RunUpload::UploadAsync(const std::shared_ptr<CloudAuth>& auth, std::string runLog) {
    std::shared_ptr<CloudUser> user = auth ? auth->CurrentUser() : nullptr;
    if (!user) {
        return PendingRequest<std::int64_t>::Failed("no user is signed in");
    }
    return PendingRequest<std::int64_t>::Run([auth, user, runLog = std::move(runLog)]() -> CloudTask<std::int64_t> {
        const HttpAnswer answer = co_await auth->SendAsUser(user, "POST", "/v1/runs", runLog);
        if (answer.status != 201 && answer.status != 200) {
            throw CloudError("the server did not accept the run: " + std::to_string(answer.status) + " " +
                                 RecordJson::Text(RecordJson::Object(answer.body), "error"),
                             answer.status);
        }
        const nlohmann::json body = RecordJson::Object(answer.body);
        if (body.contains("ranked") && !RecordJson::Flag(body, "ranked")) {
            throw CloudError("the server checked the run, but it does not rank (it was started without a run ticket)");
        }
        co_return RecordJson::Integer(body, "score");
    });
}
