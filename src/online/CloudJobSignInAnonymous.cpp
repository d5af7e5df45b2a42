/*
 * Starts an anonymous sign-in and polls it until it ends. The job succeeds only if the completed
 * request holds a user; a missing service fails it in its start, without a request.
 */
#include "online/CloudJobSignInAnonymous.h"

#include "core/TextFormat.h"
#include "engine/Log.h"
#include "online/CloudUser.h"

void CloudJobSignInAnonymous::StartImpl() {
    Log::Write("SignInAnonymous");
    if (!m_auth) {
        SetFailed();
        return;
    }
    m_task = m_auth->SignInAnonymouslyAsync();
}

void CloudJobSignInAnonymous::Update() {
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("Anonymous : Failed");
        SetFailed();
        return;
    }
    if (m_task.IsPending()) {
        return;
    }
    // Assigned before the check, so User is null after a request that completed without one.
    User = m_task.Result();
    if (User) {
        Log::Write("Anonymous : Auth Succeeded");
        Log::Write(TextFormat::Format("- {0} / {1} / {2}", User->UserId(), User->Email(), User->DisplayName()));
        SetSucceeded();
    } else {
        Log::Write("Anonymous : User is null");
        SetFailed();
    }
}
