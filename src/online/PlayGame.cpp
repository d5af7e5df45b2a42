/*
 * Keeps the player's online data current from the frame loop and posts runs and achievements.
 * Loads and saves go out as jobs on the cloud queue, and their OnFinished handlers write the
 * results into members that later frames and callers read. A run takes its ticket through
 * TakeRunTicket; ReportScore later finds the ticket in the run log and posts the run under it. The
 * daily challenge is left to m_daily, which is updated last in each frame with the current user
 * id.
 */
#include "online/PlayGame.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "engine/IPlatform.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "online/CloudAPI.h"
#include "online/CloudJobLoadMyScore.h"
#include "online/CloudJobLoadRunTicket.h"
#include "online/CloudJobLoadTotalScore.h"
#include "online/CloudJobSaveMyScore.h"
#include "online/CloudQueue.h"
#include "online/DBScore.h"
#include "online/DBUser.h"
#include "online/RecordJson.h"
#include "stage/StageProps.h"

void PlayGame::Init() {
    GameServiceAPI::Init();
    SignIn(nullptr);
}

void PlayGame::OnCreate() {
    GameServiceAPI::OnCreate();
    m_daily.SetStore(&GetWorld().Platform().Prefs());
}

void PlayGame::OnUpdate() {
    GameServiceAPI::OnUpdate();
    // Each load falls due only every few minutes: the clock is read once a frame to see whether one has.
    const float now = Now();
    if (!(now - m_lastMyScoreLoad < MyScoreLoadInterval)) {
        LoadMyScore(now);
    }
    if (!(now - m_lastTotalScoreLoad < TotalScoreLoadInterval)) {
        LoadTotalScore(now);
    }
    KeepRunTicketReady(now);
    m_daily.Update(now, GVar::Cloud().UserID());
}

// The ticket must match both the user and the hero. With expiresIn at 600 it is ready at an age of
// 299 seconds and no longer at 300, when KeepRunTicketReady starts asking for a replacement.
bool PlayGame::IsTicketReady(const std::string& uid, int hero, float now) const {
    // Half the ticket's life is left for the run it starts.
    return m_ticket && m_ticket->uid == uid && m_ticket->hero == hero &&
           now - m_ticketReceived < static_cast<float>(m_ticket->expiresIn) / 2.0f;
}

void PlayGame::KeepRunTicketReady(float now) {
    CloudAPI& cloud = GVar::Cloud();
    const std::string uid = cloud.UserID();
    const int hero = GVar::Game().HeroID;
    // Asks only for a signed-in user with no update due, when no ready ticket is held, the retry
    // interval has passed and no such job is queued. A change of hero makes the held ticket
    // unready, so it leads to a new request here.
    if (uid.empty() || GVar::NeedUpdate() || IsTicketReady(uid, hero, now) ||
        now - m_lastTicketAsk < RunTicketRetryInterval || cloud.Queue().HasType<CloudJobLoadRunTicket>()) {
        return;
    }
    m_lastTicketAsk = now;
    auto job = std::make_shared<CloudJobLoadRunTicket>(cloud.DB, hero);
    job->OnFinished().Add([this](ICloudJob& finished) {
        auto& loaded = static_cast<CloudJobLoadRunTicket&>(finished);
        if (loaded.Ticket) {
            // The user or hero may have changed while the job ran. That needs no check here, since
            // IsTicketReady compares the ticket's own uid and hero on every use.
            m_ticket = std::move(loaded.Ticket);
            m_ticketReceived = Now();
            // The next ticket may be asked for as soon as this one is taken.
            m_lastTicketAsk = -RunTicketRetryInterval;
        }
    });
    cloud.Queue().Push(job);
}

std::optional<PlayTicket> PlayGame::TakeRunTicket(int hero) {
    const std::string uid = GVar::Cloud().UserID();
    // A daily ticket goes first, and the ordinary one then stays held for a later run.
    if (std::optional<PlayTicket> daily = m_daily.TakeRunTicket(uid, hero)) {
        return daily;
    }
    if (!IsTicketReady(uid, hero, Now())) {
        return std::nullopt;
    }
    std::optional<PlayTicket> ticket = std::move(m_ticket);
    // Moving out of an optional leaves it engaged. The reset is what makes IsTicketReady false, so
    // that the same ticket is not handed out twice and the next one is asked for.
    m_ticket.reset();
    return ticket;
}

float PlayGame::Now() const { return GetTime().realtimeSinceStartup; }

void PlayGame::RefreshMyScoreAsync(bool force) {
    const float now = Now();
    if (force || !(now - m_lastMyScoreLoad < MyScoreLoadInterval)) {
        LoadMyScore(now);
    }
}

void PlayGame::RefreshTotalScoreAsync(bool force) {
    const float now = Now();
    if (force || !(now - m_lastTotalScoreLoad < TotalScoreLoadInterval)) {
        LoadTotalScore(now);
    }
}

void PlayGame::LoadMyScore(float now) {
    // Stamped before the early returns, so a skipped attempt also waits a full interval instead of
    // being tried again on every frame. RefreshMyScoreAsync(true) does not wait for it.
    m_lastMyScoreLoad = now;
    CloudAPI& cloud = GVar::Cloud();
    const std::string userId = cloud.UserID();
    if (userId.empty() || cloud.Queue().HasType<CloudJobLoadMyScore>()) {
        return;
    }
    auto job = std::make_shared<CloudJobLoadMyScore>(cloud.DB, userId);
    job->OnFinished().Add([this](ICloudJob& finished) { OnMyScoreLoaded(finished); });
    cloud.Queue().Push(job);
}

void PlayGame::LoadTotalScore(float now) {
    m_lastTotalScoreLoad = now;
    CloudAPI& cloud = GVar::Cloud();
    if (cloud.Queue().HasType<CloudJobLoadTotalScore>()) {
        return;
    }
    auto job = std::make_shared<CloudJobLoadTotalScore>(cloud.DB, ScoreCount);
    job->OnFinished().Add([this](ICloudJob& finished) { OnTotalScoreLoaded(finished); });
    cloud.Queue().Push(job);
}

void PlayGame::OnMyScoreLoaded(ICloudJob& job) {
    m_myScore = ToScoreUnit(static_cast<CloudJobLoadMyScore&>(job).Score);
    // The rank is -1 while there is no table or the player is not in it. OnTotalScoreLoaded looks
    // it up again, so the two loads may finish in either order.
    m_myScore->rank = FindRank(m_myScore->id);
}

void PlayGame::OnTotalScoreLoaded(ICloudJob& job) {
    const auto& scores = static_cast<CloudJobLoadTotalScore&>(job).Scores;
    // A failed load keeps the previous table (none before the first success).
    if (!scores) {
        return;
    }
    std::vector<ScoreUnit> table;
    table.reserve(scores->size());
    for (const DBScore& score : *scores) {
        table.push_back(ToScoreUnit(score));
        // The row is already in the table, so its size is the 1-based rank: the first row gets 1.
        // This relies on the scores arriving best first.
        table.back().rank = static_cast<int>(table.size());
    }
    m_totalScores = std::move(table);
    if (m_myScore) {
        m_myScore->rank = FindRank(m_myScore->id);
    }
}

ScoreUnit PlayGame::ToScoreUnit(const DBScore& score) {
    ScoreUnit unit;
    unit.rank = -1;
    unit.id = score.unique_id;
    unit.name = score.display_name;
    unit.score = score.score;
    unit.character = score.character_type;
    unit.runId = score.run_id;
    return unit;
}

int PlayGame::FindRank(const std::string& id) const {
    if (!m_totalScores) {
        return -1;
    }
    for (const ScoreUnit& row : *m_totalScores) {
        if (row.id == id) {
            return row.rank;
        }
    }
    return -1;
}

void PlayGame::ReportStage(const StageProps& props) { ReportScore(props.Score); }

void PlayGame::ReportScore(std::int64_t score) {
    if (score <= 0 || m_scoreReportsHeld) {
        return;
    }
    CloudAPI& cloud = GVar::Cloud();
    const std::string userId = cloud.UserID();
    if (userId.empty() || GVar::NeedUpdate()) {
        return;
    }
    // An equal score is no new best: with 500 loaded for this user, 500 gives false and 501 true.
    // With no score loaded, or one of another user, any score counts as best.
    const bool best = !(m_myScore && m_myScore->id == userId && m_myScore->score >= score);
    std::string runLog = m_runLogSource ? m_runLogSource() : "";
    // Only a run started on a run ticket ranks; the service would refuse the score of any other.
    const std::string ticket = RecordJson::Text(RecordJson::Object(runLog), "ticket");
    // A daily run ranks among that day's runs whether or not it beats the player's best.
    const bool daily = !m_daily.DailyDateOf(ticket).empty();
    if (!best && !daily) {
        return;
    }
    if (ticket.empty()) {
        Log::Write("SaveMyScore skipped: the run was started without a run ticket and does not rank");
        return;
    }
    // A ticket ranks one run once: a run posted at its death is not posted
    // again when the player leaves it.
    if (ticket == m_postedTicket) {
        return;
    }
    // Set before the job is queued, so a second report of the same run is stopped even while the
    // first is still on its way.
    m_postedTicket = ticket;
    std::optional<DBScore> record;
    // For a daily run that is not the player's best the record stays empty, and the job carries
    // only the run log.
    if (best) {
        record.emplace(userId, DBUser::GetDisplayName(), score, GVar::Game().HeroID);
    }
    auto job = std::make_shared<CloudJobSaveMyScore>(cloud.DB, std::move(record), std::move(runLog));
    job->OnFinished().Add([this, ticket, daily](ICloudJob& finished) {
        auto& saved = static_cast<CloudJobSaveMyScore&>(finished);
        if (saved.Posted) {
            // Kept by ticket, so PostedRun can find the answer for one particular run; until then
            // it returns null.
            m_posted[ticket] = *saved.Posted;
        }
        if (daily) {
            m_daily.RefreshRanking();
        }
    });
    cloud.Queue().Push(job);
    if (best) {
        RefreshMyScoreAsync(true);
    }
}

const RunPosted* PlayGame::PostedRun(const std::string& ticket) const {
    const auto posted = m_posted.find(ticket);
    return posted == m_posted.end() ? nullptr : &posted->second;
}

void PlayGame::ReportAchievement(eAchievementType type, double percent) {
    // Asked at every turn and kill: a repeat for the same id is answered
    // without copying the id or searching the map (whose percents only rise).
    const int kind = static_cast<int>(type);
    // Guards each use of index below: for None, Count or a value outside them, the arrays are not
    // touched.
    const bool named = kind > static_cast<int>(eAchievementType::None) && kind < static_cast<int>(eAchievementType::Count);
    const auto index = static_cast<std::size_t>(kind);
    if (named && m_lastReports[index] && m_lastReports[index]->percent >= percent &&
        m_lastReports[index]->id == AchievementIDs[index]) {
        return;
    }
    const std::string id = GetAchievementID(type);
    const auto it = m_achievements.find(id);
    // Only a rise is sent: after 50, a report of 40 is dropped and one of 60 goes out. An id seen
    // for the first time is sent whatever its percent.
    if (it == m_achievements.end() || it->second < percent) {
        GameServiceAPI::ReportAchievement(id, percent);
        m_achievements[id] = percent;
    }
    if (named) {
        // Remembers the highest percent from the map, not the argument. After 50 and then 40 it
        // holds 50, so a following 45 is answered by the early return.
        m_lastReports[index] = LastReport{id, m_achievements[id]};
    }
}

// Gives "" for None, Count and anything beyond them, an id for which
// GameServiceAPI::ReportAchievement sends nothing.
std::string PlayGame::GetAchievementID(eAchievementType type) const {
    const int index = static_cast<int>(type);
    if (index <= static_cast<int>(eAchievementType::None) || index >= static_cast<int>(eAchievementType::Count)) {
        return "";
    }
    return AchievementIDs[static_cast<std::size_t>(index)];
}
