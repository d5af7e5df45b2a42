/*
 * Drives the opening screen from per-frame updates, button clicks and coroutines. OnCreate binds
 * the child widgets and keeps both choices hidden; OnUpdate fills in their texts once the
 * singletons exist, then reveals them when the services are ready, the wait runs out or there is
 * no internet. The account path works through the cloud queue, signing in if needed and then
 * loading the player's record, while the anonymous path signs out. Both paths end by loading the
 * menu.
 */
#include "scenes/SplashScene.h"

#include "core/GVar.h"
#include "core/PlayerAsset.h"
#include "core/Singleton.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "online/Analytics.h"
#include "online/CloudAPI.h"
#include "online/CloudJobLoadUser.h"
#include "online/CloudJobSaveUser.h"
#include "online/CloudJobSignInAccount.h"
#include "online/CloudQueue.h"
#include "online/DBUser.h"
#include "online/PlayGame.h"
#include "scenes/AccountDialog.h"
#include "scenes/AppQuit.h"
#include "scenes/GameScenes.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void SplashScene::OnCreate() {
    SceneController::OnCreate();
    m_account = SceneObjectUtil::FindComponentInChildren<Button>(this, "Account");
    m_anonymous = SceneObjectUtil::FindComponentInChildren<Button>(this, "Anonymous");
    m_update = SceneObjectUtil::FindComponentInChildren<Text>(this, "Update");
    m_accountDialog = SceneObjectUtil::FindComponentInChildren<AccountDialog>(this, "AccountDialog");
    if (m_account) {
        m_account->onClick.Add([this] { OnAccountClick(); });
        UIUtil::SetVisible(*m_account, false);
    }
    if (m_anonymous) {
        m_anonymous->onClick.Add([this] { OnAnonymousClick(); });
        UIUtil::SetVisible(*m_anonymous, false);
    }
    if (m_update) {
        m_update->text.clear();
    }
    m_startTime = -1.0f;
}

void SplashScene::OnUpdate() {
    // Until the singletons are initialized the texts are not looked up and the waiting time does
    // not start to count.
    if (!Singleton::IsInitialized()) {
        return;
    }
    if (!m_started) {
        m_started = true;
        m_startTime = GetTime().realtimeSinceStartup;
        if (m_anonymous) {
            UIUtil::SetText(*m_anonymous, GVar::Texts().Find("login_anonymous"));
        }
        if (m_account) {
            UIUtil::SetText(*m_account, GVar::Texts().Find("login_account"));
        }
    }
    const float waited = GetTime().realtimeSinceStartup - m_startTime;
    // With the default limit of 10 seconds, an online start that is not ready still returns at 9.9
    // seconds and goes on at 10. Offline there is no wait. The lines below then run on each
    // update, so the account button follows Auth even if it is set late.
    if (GVar::internet() && !Singleton::IsReady() && waited < WaitReadySec) {
        return;
    }
    if (m_account) {
        UIUtil::SetVisible(*m_account, GVar::Cloud().Auth != nullptr);
    }
    if (m_anonymous) {
        UIUtil::SetVisible(*m_anonymous, true);
    }
    if (m_update && GVar::NeedUpdate()) {
        m_update->text = GVar::Texts().Find("login_update");
    }
}

void SplashScene::SetChoicesInteractable(bool on) {
    if (m_account) {
        m_account->interactable = on;
    }
    if (m_anonymous) {
        m_anonymous->interactable = on;
    }
}

void SplashScene::OnAccountClick() {
    PlayClick();
    Analytics::LogEvent("login_account");
    // Disabled before any request starts, so a second tap cannot begin a parallel sign-in or load.
    SetChoicesInteractable(false);
    CloudAPI& cloud = GVar::Cloud();
    if (cloud.User) {
        // A sign-in restored from an earlier launch needs no new request.
        StartCoroutine(CoInitUserDB(cloud.UserID()));
        return;
    }
    cloud.SignInAccount();
    StartCoroutine(CoSignInAccount());
}

Coroutine SplashScene::CoSignInAccount() {
    // The user ID is read only after this wait, because the sign-in does its work as a queued job.
    co_await WaitUntil{[] { return !GVar::Cloud().Queue().HasType<CloudJobSignInAccount>(); }};
    co_await CoInitUserDB(GVar::Cloud().UserID());
}

// userID is taken by value so that the coroutine owns it across its waits; a reference could
// outlive the caller's string.
Coroutine SplashScene::CoInitUserDB(std::string userID) {
    Log::Write("CoInitUserDB");
    CloudAPI& cloud = GVar::Cloud();
    auto load = std::make_shared<CloudJobLoadUser>(cloud.DB, userID);
    cloud.Queue().Push(load);
    // A job dropped at its start has failed, so it counts as finished.
    co_await WaitUntil{[&load] { return load->IsFinished(); }};

    // A load that ends with neither a user nor RecordMissing changes nothing, and the menu still
    // opens.
    if (load->User) {
        GVar::PlayerAsset().Set(&*load->User);
        GVar::GS().RefreshMyScoreAsync(true);
    } else if (load->RecordMissing) {
        // Only the database's answer that there is no record makes a new one;
        // the gold and unlocks on the device stay as they are.
        cloud.Queue().Push(
            std::make_shared<CloudJobSaveUser>(cloud.DB, userID, DBUser(DBUser::GetDisplayName(), 0, false)));
    }
    // This also waits for the save pushed just above, so the menu does not load while jobs are
    // queued.
    co_await WaitUntil{[] { return GVar::Cloud().Queue().IsEmpty(); }};
    LoadScene(GameScenes::Menu);
}

void SplashScene::OnAnonymousClick() {
    PlayClick();
    Analytics::LogEvent("login_anonymous");
    SetChoicesInteractable(false);
    // An account restored from an earlier launch may still be signed in, so choosing to play
    // without one has to end it first.
    GVar::Cloud().SignOut();
    GVar::GS().SignOut();
    LoadScene(GameScenes::Menu);
}

void SplashScene::OnKeyEsc() {
    // An open account dialog takes the key as its cancel; quitting starts only when it is closed.
    if (m_accountDialog && m_accountDialog->IsOpen()) {
        m_accountDialog->OnCancel();
        return;
    }
    PlayClick();
    StartCoroutine(CoQuit());
}

Coroutine SplashScene::CoQuit() {
    // Jobs still queued, such as a save of the player's record, leave the queue before the quit
    // request.
    co_await WaitUntil{[] { return GVar::Cloud().Queue().IsEmpty(); }};
    AppQuit::Request();
}
