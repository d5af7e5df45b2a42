#include "online/CloudAuth.h"

#include "online/CloudEndpoint.h"
#include "online/CloudSession.h"
#include "online/CloudUser.h"

#include <nlohmann/json.hpp>

std::shared_ptr<CloudAuth> CloudAuth::DefaultInstance() {
    static std::mutex lock;
    static std::shared_ptr<CloudAuth> instance;
    static std::uint64_t configuration = 0;
    std::lock_guard guard(lock);
    if (!CloudEndpoint::IsConfigured()) {
        return nullptr;
    }
    // A new endpoint (a new launch in tests) starts from what the data folder holds.
    if (!instance || configuration != CloudEndpoint::Generation()) {
        instance = std::make_shared<CloudAuth>(CloudEndpoint::ServiceName(), CloudEndpoint::DataDir());
        configuration = CloudEndpoint::Generation();
    }
    return instance;
}

// m_credentials is declared before m_currentUser and so is built first, which the load relies on.
CloudAuth::CloudAuth(std::string server, const std::filesystem::path& dataDir)
    : m_credentials(std::make_shared<CredentialFile>(dataDir / kCredentialFile, std::move(server))),
      m_currentUser(m_credentials->Load()) {}

std::shared_ptr<CloudUser> CloudAuth::CurrentUser() const {
    std::lock_guard guard(m_lock);
    return m_currentUser;
}

DelegateHandle CloudAuth::AddStateChanged(std::function<void()> listener) {
    m_listenerAdded = true;
    return m_stateChanged.Add(std::move(listener));
}

void CloudAuth::RemoveStateChanged(DelegateHandle handle) { m_stateChanged.Remove(handle); }

void CloudAuth::DispatchStateChanges() {
    // Changes between two calls fold into one: from version 3 to 5 the listeners run once.
    const std::uint64_t version = m_stateVersion.load();
    if (version == m_dispatchedVersion && !m_listenerAdded) {
        return;
    }
    // Both marks are set before the listeners run, so a change or a new listener made by one of
    // them is picked up by the next call.
    m_dispatchedVersion = version;
    m_listenerAdded = false;
    m_stateChanged.Invoke();
}

void CloudAuth::SignOut() {
    // Cleared before the file goes, so a renewal that checks from here on finds another current
    // user and writes nothing.
    SetCurrentUser(nullptr);
    m_credentials->Remove();
}

CloudAuth::UserRequest CloudAuth::SignInAnonymouslyAsync() { return SignInAsync("/v1/auth/anonymous", "{}"); }

CloudAuth::UserRequest CloudAuth::SignInWithCredentialAsync(const AuthCredential& credential) {
    return SignInAsync("/v1/auth/credential", nlohmann::json{{"id_token", credential.idToken}}.dump());
}

CloudAuth::UserRequest CloudAuth::SignInAsync(std::string route, std::string body) {
    // The worker keeps the service alive until it has answered.
    return UserRequest::Run([self = shared_from_this(), route, body]() -> CloudTask<std::shared_ptr<CloudUser>> {
        std::shared_ptr<CloudUser> user = co_await CloudSession::SignIn(route, body);
        // Saved first: if this throws, the former user stays current.
        self->m_credentials->Save(*user);
        self->SetCurrentUser(user);
        co_return user;
    });
}

void CloudAuth::SetCurrentUser(std::shared_ptr<CloudUser> user) {
    {
        std::lock_guard guard(m_lock);
        // Compared by address, so a new object for the same account counts as a change, while
        // signing out with no user does not.
        if (m_currentUser == user) {
            return;
        }
        m_currentUser = std::move(user);
    }
    ++m_stateVersion;
}

CloudTask<HttpAnswer> CloudAuth::SendAsUser(std::shared_ptr<CloudUser> user, std::string method, std::string path,
                                            std::string body) {
    // Built before the await: gcc 12 destroys a temporary argument of a
    // coroutine call twice when the call is awaited in the same expression.
    CloudSession::RenewedDelegate keep = [this, credentials = m_credentials](const CloudUser& renewed) {
        // Only the user still signed in is kept for the next launch.
        if (CurrentUser().get() == &renewed) {
            credentials->Save(renewed);
        }
    };
    HttpAnswer answer = co_await CloudSession::SendAsUser(std::move(user), std::move(method), std::move(path),
                                                          std::move(body), std::move(keep));
    co_return answer;
}
