/*
 * Fetches the authentication service and its current user in a single Update, without waiting for
 * a sign-in. Only a missing service fails the job; having no user is a success with User left
 * null. In that case a listener stays registered after the job has finished, and the first state
 * change updates User through RefreshAuth.
 */
#include "online/CloudJobInitAuth.h"

#include "core/TextFormat.h"
#include "engine/Log.h"
#include "online/CloudAuth.h"
#include "online/CloudUser.h"

void CloudJobInitAuth::StartImpl() {
    // Results of an earlier start are dropped, so a failed run leaves neither behind.
    Auth.reset();
    User.reset();
}

void CloudJobInitAuth::Update() {
    Log::Write("CloudJobInit.Update");
    Auth = CloudAuth::DefaultInstance();
    if (!Auth) {
        SetFailed();
        return;
    }
    User = Auth->CurrentUser();
    if (User) {
        Log::Write("User exist");
        PrintUser();
        SetSucceeded();
        return;
    }
    Log::Write("User is null");
    // The listener keeps the job alive until it has fired once.
    m_listener = Auth->AddStateChanged(
        [self = std::static_pointer_cast<CloudJobInitAuth>(shared_from_this())] { self->OnAuthChanged(); });
    // Ends the job at once, and picks up a user who signed in between the first look and the
    // registration.
    RefreshAuth();
}

void CloudJobInitAuth::RefreshAuth() {
    std::shared_ptr<CloudUser> current = Auth->CurrentUser();
    // Compares pointers, so another user object counts as a sign-in even when a user was set
    // before.
    if (current != User) {
        const bool signedIn = current != nullptr;
        if (!signedIn && User) {
            Log::Write("Sign out");
        }
        User = current;
        if (signedIn) {
            Log::Write("Sign in");
        }
    }
    SetSucceeded();
    PrintUser();
}

void CloudJobInitAuth::PrintUser() const {
    if (!User) {
        Log::Write("User is null");
    } else {
        Log::Write(TextFormat::Format("User {0} ({1})", User->DisplayName(), User->UserId()));
    }
}

void CloudJobInitAuth::OnAuthChanged() {
    Log::Write("OnAuthChanged");
    RefreshAuth();
    // One notification is enough: after it, User no longer follows the service.
    Auth->RemoveStateChanged(m_listener);
}
