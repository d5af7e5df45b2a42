/*
 * Fetches one run through the cloud queue and opens it for watching, one request at a time. Open
 * merely records the run id and shows the loading message; OnUpdate then creates the job, polls it
 * and either opens the watch or reports a failure. A non-empty m_runId is what marks a request as
 * active, so each way out of OnUpdate that ends the request must clear it.
 */
#include "scenes/SharedRunOpener.h"

#include "core/GVar.h"
#include "core/Singleton.h"
#include "data/DataTextGroup.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "online/CloudAPI.h"
#include "online/CloudJobLoadSharedRun.h"
#include "online/CloudQueue.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void SharedRunOpener::OnStart() {
    m_messageText = SceneObjectUtil::FindComponentInChildren<Text>(this, "WatchMessage");
    ShowMessage();
    if (RunWatch* watch = GetWorld().Service<RunWatch>()) {
        if (std::string runId = watch->TakeShared(); !runId.empty()) {
            Open(std::move(runId));
        }
    }
}

void SharedRunOpener::Open(std::string runId) {
    if (IsLoading() || runId.empty()) {
        return;
    }
    m_runId = std::move(runId);
    m_message = GVar::Texts().Find("watch_loading");
    ShowMessage();
    Log::Write("Fetching the run " + m_runId + " to watch");
}

void SharedRunOpener::OnUpdate() {
    if (!IsLoading() || !Singleton::IsInitialized()) {
        return;
    }
    CloudAPI& cloud = GVar::Cloud();
    // No job yet means the request is recorded but not sent; the job is made here so that Open may
    // be called before the service is ready.
    if (!m_job) {
        const Singleton* root = Singleton::Get();
        // A link opened at launch waits for the service to be reached.
        if (!cloud.IsReady() && root && GVar::internet() && !root->OnlineStartupComplete) {
            return;
        }
        m_job = std::make_shared<CloudJobLoadSharedRun>(cloud.DB, m_runId);
        cloud.Queue().Push(m_job);
        return;
    }
    if (!m_job->IsFinished()) {
        return;
    }
    // Takes the job out of the member first, so whichever way this ends, the next request starts
    // without an old job.
    const std::shared_ptr<CloudJobLoadSharedRun> job = std::move(m_job);
    m_job.reset();
    // The result has two layers: an empty outer one means the fetch failed, an empty inner one
    // that the service answered but has no such run.
    if (!job->Result) {
        Fail("watch_fetch_failed", job->Error);
        return;
    }
    if (!*job->Result) {
        Fail("watch_run_missing", "no ranked run " + m_runId);
        return;
    }
    const SharedRun& run = **job->Result;
    std::string error;
    if (!RunWatch::OpenText(GetWorld(), run.log, TitleOf(run), ReturnScene, error)) {
        Fail("watch_run_unplayable", error);
        return;
    }
    m_runId.clear();
    m_message.clear();
    ShowMessage();
}

void SharedRunOpener::Fail(const std::string& key, const std::string& detail) {
    Log::Write("Cannot watch the run " + m_runId + ": " + detail);
    // Cleared after the log line, which still needs the id; from here on Open accepts a new
    // request.
    m_runId.clear();
    m_message = GVar::Texts().Find(key);
    ShowMessage();
}

void SharedRunOpener::ShowMessage() {
    if (m_messageText) {
        m_messageText->text = m_message;
        UIUtil::SetVisible(*m_messageText, !m_message.empty());
    }
}

// The date is split when it has at least 16 characters: the first 10 are the day, the 5 from index
// 11 the time, and the "T" between them is dropped. Shorter text is shown as it came.
WatchTitle SharedRunOpener::TitleOf(const SharedRun& run) {
    WatchTitle title;
    title.player = run.displayName.empty() ? GVar::Texts().Find("watch_unnamed_player") : run.displayName;
    title.hero = run.hero;
    title.score = static_cast<int>(run.score);
    // "2027-01-04T07:58:00Z" is shown as "2027-01-04 07:58".
    title.date = run.date.size() >= 16 ? run.date.substr(0, 10) + " " + run.date.substr(11, 5) : run.date;
    return title;
}
