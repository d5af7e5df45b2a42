/*
 * Puts start-up and sign-in jobs into one queue and copies what a finished job holds into Auth,
 * User and DB. A sign-in job is given Auth as it stands at the call, so the authentication job of
 * Initialize has to finish first.
 */
#include "online/CloudAPI.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "online/CloudAuth.h"
#include "online/CloudJobInit.h"
#include "online/CloudJobInitAuth.h"
#include "online/CloudJobInitDB.h"
#include "online/CloudJobSignInAccount.h"
#include "online/CloudJobSignInAnonymous.h"
#include "online/CloudQueue.h"
#include "online/CloudUser.h"

CloudQueue& CloudAPI::Queue() {
    // A queue already on the object is taken before one is added, so there is no second; later
    // calls use the kept pointer.
    if (!m_queue) {
        m_queue = Object().GetComponent<CloudQueue>();
    }
    if (!m_queue) {
        m_queue = &Object().AddComponent<CloudQueue>();
    }
    return *m_queue;
}

void CloudAPI::OnUpdate() {
    // The authentication service's listeners run on the main thread.
    if (Auth) {
        Auth->DispatchStateChanges();
    }
}

void CloudAPI::OnDestroy() {
    Auth.reset();
    User.reset();
}

std::string CloudAPI::UserID() const { return User ? User->UserId() : std::string(); }
std::string CloudAPI::UserName() const { return User ? User->DisplayName() : std::string(); }

void CloudAPI::Initialize() {
    Queue().Push(std::make_shared<CloudJobInit>());
    auto db = std::make_shared<CloudJobInitDB>();
    // Added before the push, so the handler is in place however early the job finishes. It holds a
    // bare this, which must still exist by then.
    db->OnFinished().Add([this](ICloudJob& job) { OnDBInitialized(job); });
    Queue().Push(db);
    auto auth = std::make_shared<CloudJobInitAuth>();
    auth->OnFinished().Add([this](ICloudJob& job) { OnAuthInitialized(job); });
    Queue().Push(auth);
}

void CloudAPI::OnDBInitialized(ICloudJob& job) {
    Log::Write("OnDBInitialized");
    // The cast is unchecked: the job passed in has to be a CloudJobInitDB.
    DB = static_cast<CloudJobInitDB&>(job).DB;
}

void CloudAPI::OnAuthInitialized(ICloudJob& job) {
    Log::Write("OnAuthInitialized");
    auto& init = static_cast<CloudJobInitAuth&>(job);
    Auth = init.Auth;
    User = init.User;
}

void CloudAPI::SignInAccount() {
    auto job = std::make_shared<CloudJobSignInAccount>(Auth, WebClientID);
    job->OnFinished().Add([this](ICloudJob& finished) { User = static_cast<CloudJobSignInAccount&>(finished).User; });
    Queue().Push(job);
}

void CloudAPI::SignInAnonymous() {
    auto job = std::make_shared<CloudJobSignInAnonymous>(Auth);
    job->OnFinished().Add([this](ICloudJob& finished) { User = static_cast<CloudJobSignInAnonymous&>(finished).User; });
    Queue().Push(job);
}

void CloudAPI::SignOut() {
    if (!Auth) {
        return;
    }
    Log::Write("Sign out cloud auth");
    // Comes before the reset, since clearing the stored credential needs the handle.
    Auth->SignOut();
    Auth.reset();
    User.reset();
}
