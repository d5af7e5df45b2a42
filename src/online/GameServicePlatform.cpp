/*
 * Gives this install an anonymous identity and sends achievement progress under it. Activate has
 * to come first, because it sets up the credential file that Authenticate loads from and saves to.
 * Authenticate works in the background; Poll then moves its outcome into m_user and calls the
 * stored delegate. ReportProgress does nothing until m_user is set, and SignOut drops that user
 * but leaves the saved credential alone.
 */
#include "online/GameServicePlatform.h"

#include "engine/Log.h"
#include "online/CloudEndpoint.h"
#include "online/CloudHttp.h"
#include "online/CloudSession.h"
#include "online/CloudUser.h"

#include <nlohmann/json.hpp>


void GameServicePlatform::Activate() {
    m_credentials.reset();
    if (CloudEndpoint::IsConfigured()) {
        m_credentials =
            std::make_shared<CredentialFile>(CloudEndpoint::DataDir() / kCredentialFile, CloudEndpoint::ServiceName());
    }
}

void GameServicePlatform::Authenticate(AuthenticateDelegate answer) {
    m_answer = std::move(answer);
    if (!m_credentials) {
        m_authenticating = PendingRequest<std::shared_ptr<CloudUser>>::Failed("the platform is not active");
        return;
    }
    using UserTask = CloudTask<std::shared_ptr<CloudUser>>;
    // The work captures the credentials pointer instead of this, so it touches no member from its
    // worker thread.
    m_authenticating = PendingRequest<std::shared_ptr<CloudUser>>::Run([credentials = m_credentials]() -> UserTask {
        const auto save = [credentials](const CloudUser& user) { credentials->Save(user); };
        if (std::shared_ptr<CloudUser> stored = credentials->Load()) {
            try {
                co_await CloudSession::Renew(stored, save);
                co_return stored;
            } catch (const CloudError& error) {
                // A credential the server no longer knows (a reset service) gives way to a new identity.
                if (error.Status() != 401) {
                    throw;
                }
            }
        }
        std::shared_ptr<CloudUser> user = co_await CloudSession::SignIn("/v1/auth/anonymous", "{}");
        save(*user);
        co_return user;
    });
}

void GameServicePlatform::Poll() {
    if (!m_authenticating || m_authenticating->IsPending()) {
        return;
    }
    const bool success = m_authenticating->IsCompletedSuccessfully();
    if (success) {
        m_user = m_authenticating->Result();
    } else if (m_debugLog) {
        Log::Write("GameServices : " + m_authenticating->Error());
    }
    // Cleared before the delegate runs, which may itself call Authenticate; a reset after the call
    // would throw away the request it had just started.
    m_authenticating.reset();
    if (AuthenticateDelegate answer = std::move(m_answer)) {
        answer(success);
    }
}

void GameServicePlatform::SignOut() { m_user.reset(); }

void GameServicePlatform::ReportProgress(const std::string& id, double percent) {
    if (!m_user) {
        return;
    }
    // Achievement reports are not retried (nobody polls the request); a lost
    // one is sent again in a later app run.
    PendingRequest<bool>::Run([user = m_user, credentials = m_credentials, id, percent]() -> CloudTask<bool> {
        const nlohmann::json body = {{"percent", percent}};
        // A credential renewed while sending is saved too, so the next launch loads the current
        // one.
        CloudSession::RenewedDelegate keep = [credentials](const CloudUser& renewed) { credentials->Save(renewed); };
        co_await CloudSession::SendAsUser(user, "PUT", "/v1/achievements/" + CloudHttp::EscapeSegment(id), body.dump(),
                                          std::move(keep));
        co_return true;
    });
}
