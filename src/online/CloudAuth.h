#pragma once

#include "engine/Delegate.h"
#include "online/AuthCredential.h"
#include "online/CloudHttp.h"
#include "online/CredentialFile.h"
#include "online/PendingRequest.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class CloudUser;

// The hosted authentication service. Its current user survives launches
// through a credential file in the data folder; sign-ins run on worker
// threads, and state-changed listeners are called on the main thread from
// DispatchStateChanges.
class CloudAuth : public std::enable_shared_from_this<CloudAuth> {
public:
    using UserRequest = PendingRequest<std::shared_ptr<CloudUser>>;

    // The instance for the configured endpoint; none without one.
    static std::shared_ptr<CloudAuth> DefaultInstance();

    CloudAuth(std::string server, const std::filesystem::path& dataDir);

    std::shared_ptr<CloudUser> CurrentUser() const;

    DelegateHandle AddStateChanged(std::function<void()> listener);
    void RemoveStateChanged(DelegateHandle handle);
    // Calls the listeners once if the current user changed, or a listener was
    // added, since the last call. CloudAPI runs it every frame.
    void DispatchStateChanges();

    void SignOut();
    UserRequest SignInAnonymouslyAsync();
    UserRequest SignInWithCredentialAsync(const AuthCredential& credential);

    // A request made as `user`, awaited by a task that keeps this service alive.
    CloudTask<HttpAnswer> SendAsUser(std::shared_ptr<CloudUser> user, std::string method, std::string path,
                                     std::string body = "");

    static constexpr const char* kCredentialFile = "cloud_credential.json";

private:
    UserRequest SignInAsync(std::string route, std::string body);
    void SetCurrentUser(std::shared_ptr<CloudUser> user);

    std::shared_ptr<CredentialFile> m_credentials;
    mutable std::mutex m_lock;
    std::shared_ptr<CloudUser> m_currentUser;
    std::atomic<std::uint64_t> m_stateVersion{0};
    std::uint64_t m_dispatchedVersion = 0;
    bool m_listenerAdded = false;
    MulticastDelegate<> m_stateChanged;
};
