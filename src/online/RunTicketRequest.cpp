#include "online/RunTicketRequest.h"

#include "online/CloudAuth.h"
#include "online/CloudUser.h"
#include "online/RecordJson.h"

namespace {

PlayTicket TicketOf(const HttpAnswer& answer, const std::string& uid, int hero) {
    const nlohmann::json body = RecordJson::Object(answer.body);
    if (answer.status != 201) {
        throw CloudError("the server issued no run ticket: " + std::to_string(answer.status) + " " +
                             RecordJson::Text(body, "error"),
                         answer.status);
    }
    const auto seed = body.find("seed");
    PlayTicket ticket{uid, hero, 0, RecordJson::Text(body, "ticket"), RecordJson::Integer(body, "expires_in")};
    if (seed == body.end() || !seed->is_number_unsigned() || ticket.text.empty() ||
        RecordJson::Integer(body, "hero") != hero) {
        throw CloudError("the server's run ticket is malformed");
    }
    ticket.seed = seed->get<std::uint64_t>();
    return ticket;
}

}  // namespace

PendingRequest<PlayTicket> RunTicketRequest::RequestAsync(const std::shared_ptr<CloudAuth>& auth, int hero) {
    std::shared_ptr<CloudUser> user = auth ? auth->CurrentUser() : nullptr;
    if (!user) {
        return PendingRequest<PlayTicket>::Failed("no user is signed in");
    }
    std::string request = nlohmann::json{{"hero", hero}}.dump();
    return PendingRequest<PlayTicket>::Run([auth, user, hero, request = std::move(request)]() -> CloudTask<PlayTicket> {
        const HttpAnswer answer = co_await auth->SendAsUser(user, "POST", "/v1/runs/ticket", request);
        co_return TicketOf(answer, user->UserId(), hero);
    });
}
