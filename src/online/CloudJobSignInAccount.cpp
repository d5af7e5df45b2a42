/*
 * Chains two requests: the platform account sign-in yields an id token, which is then exchanged
 * for a user of the authentication service. Update calls Poll until one of them fails or the
 * second delivers a user. Whether m_authTask is engaged tells the stages apart.
 */
#include "online/CloudJobSignInAccount.h"

#include "core/TextFormat.h"
#include "engine/Log.h"
#include "online/CloudUser.h"

#include <stdexcept>

CloudJobSignInAccount::CloudJobSignInAccount(std::shared_ptr<CloudAuth> auth, std::string webClientID)
    : m_auth(std::move(auth)), m_webClientID(std::move(webClientID)) {}

void CloudJobSignInAccount::StartImpl() {
    Log::Write("SignInAccount");
    // The first configuration wins: once one is set, this job's web client id is not used.
    if (!AccountSignInProvider::GetConfiguration()) {
        AccountSignInProvider::SetConfiguration({true, m_webClientID});
    }
    m_task = AccountSignInProvider::SignInAsync();
}

void CloudJobSignInAccount::Update() {
    // The queue calls Update unguarded, so an exception is turned into a failed job here.
    try {
        Poll();
    } catch (const std::exception& error) {
        Log::Write(std::string("AccountSignIn : Exception - ") + error.what());
        SetFailed();
    }
}

void CloudJobSignInAccount::Poll() {
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("AccountSignIn : Failed");
        SetFailed();
        return;
    }
    if (m_task.IsPending()) {
        return;
    }
    // The finished account request passes the checks above on every later Poll, so this test is
    // what keeps the token from being submitted again.
    if (!m_authTask) {
        Log::Write("AccountSignIn : Normal");
        if (!m_auth) {
            throw std::runtime_error("no authentication service");
        }
        m_authTask = m_auth->SignInWithCredentialAsync(AuthCredential{m_task.Result().idToken});
    }
    if (m_authTask->IsFaulted() || m_authTask->IsCanceled()) {
        Log::Write("AccountSignIn : Auth Failed");
        SetFailed();
        return;
    }
    if (m_authTask->IsPending()) {
        return;
    }
    User = m_authTask->Result();
    // A completed request may still carry no user, which counts as a failure.
    if (User) {
        Log::Write("AccountSignIn : Auth Succeeded");
        Log::Write(TextFormat::Format("- {0} / {1} / {2}", User->UserId(), User->Email(), User->DisplayName()));
        SetSucceeded();
    } else {
        Log::Write("AccountSignIn : User is null");
        SetFailed();
    }
}
