/*
 * Asks the service for run tickets, ordinary or daily. Both entry points pass their JSON body and
 * an answer reader to AskForTicket, which posts it as the signed-in user and runs the reader on
 * the reply. Both readers build the ticket through TicketOf, so the same checks hold for either
 * kind.
 */
#include "online/RunTicketRequest.h"

#include "online/CloudAuth.h"
#include "online/CloudUser.h"
#include "online/RecordJson.h"

namespace {

// The ticket of a 201 answer; `hero` is the hero asked for, none when the service chooses it.
PlayTicket TicketOf(const HttpAnswer& answer, const std::string& uid, std::optional<int> hero) {
    // Parsed before the status check because a refusal's body may carry the error text; a body
    // that is not a JSON object just gives an empty text.
    const nlohmann::json body = RecordJson::Object(answer.body);
    if (answer.status != 201) {
        throw CloudError("the server issued no run ticket: " + std::to_string(answer.status) + " " +
                             RecordJson::Text(body, "error"),
                         answer.status);
    }
    const auto seed = body.find("seed");
    const int answeredHero = static_cast<int>(RecordJson::Integer(body, "hero"));
    PlayTicket ticket{uid,  answeredHero, 0, RecordJson::Text(body, "ticket"), RecordJson::Integer(body, "expires_in"),
                      RecordJson::Text(body, "daily")};
    // A missing hero reads as 0 and fails the lower bound. With hero 2 asked for, an answer of 3
    // is refused; a daily ask passes none, so any hero from 1 up is accepted. Negative or
    // fractional seeds fail the unsigned test.
    if (seed == body.end() || !seed->is_number_unsigned() || ticket.text.empty() || answeredHero < 1 ||
        (hero && answeredHero != *hero)) {
        throw CloudError("the server's run ticket is malformed");
    }
    ticket.seed = seed->get<std::uint64_t>();
    return ticket;
}

template <typename T>
PendingRequest<T> AskForTicket(const std::shared_ptr<CloudAuth>& auth, nlohmann::json request,
                               std::function<T(const HttpAnswer&, const std::string&)> answerOf) {
    std::shared_ptr<CloudUser> user = auth ? auth->CurrentUser() : nullptr;
    if (!user) {
        return PendingRequest<T>::Failed("no user is signed in");
    }
    // The user is fixed here, so the ticket carries the uid of the account that asked, even if the
    // current user changes before the answer arrives.
    return PendingRequest<T>::Run(
        [auth, user, body = request.dump(), answerOf = std::move(answerOf)]() -> CloudTask<T> {
            const HttpAnswer answer = co_await auth->SendAsUser(user, "POST", "/v1/runs/ticket", body);
            co_return answerOf(answer, user->UserId());
        });
}

}  // namespace

PendingRequest<PlayTicket> RunTicketRequest::RequestAsync(const std::shared_ptr<CloudAuth>& auth, int hero) {
    return AskForTicket<PlayTicket>(auth, {{"hero", hero}}, [hero](const HttpAnswer& answer, const std::string& uid) {
        return TicketOf(answer, uid, hero);
    });
}

PendingRequest<DailyTicketAnswer> RunTicketRequest::RequestDailyAsync(const std::shared_ptr<CloudAuth>& auth) {
    return AskForTicket<DailyTicketAnswer>(auth, {{"daily", true}}, [](const HttpAnswer& answer, const std::string& uid) {
        DailyTicketAnswer daily;
        // Must come before TicketOf, which throws on every status but 201 and would turn a used
        // attempt into a failure.
        if (answer.status == 409) {
            daily.used = true;
            return daily;
        }
        daily.ticket = TicketOf(answer, uid, std::nullopt);
        // An empty date marks an ordinary run in PlayTicket, so a daily ticket without one could
        // not be told apart.
        if (daily.ticket->daily.empty()) {
            throw CloudError("the server answered a daily ticket without its date");
        }
        return daily;
    });
}
