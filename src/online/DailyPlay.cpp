/*
 * Keeps the day's challenge, the player's ticket for it and its ranking, each loaded by a job on
 * the cloud queue. Update reloads a stale challenge, while tickets and rankings are loaded on
 * request. Callbacks on the finished jobs move the answers into members; they capture this, so the
 * object has to outlive the jobs it pushed. A taken ticket is also recorded by its text, which
 * lets its date be found after the ticket is handed out.
 */
#include "online/DailyPlay.h"

#include "core/GVar.h"
#include "engine/KeyValueStore.h"
#include "online/CloudAPI.h"
#include "online/CloudQueue.h"

#include <algorithm>

void DailyPlay::Update(float now, const std::string& uid) {
    if (IsLoading() || !GVar::Cloud().IsReady()) {
        return;
    }
    // A change of player makes the challenge stale too, because its used flag belongs to the
    // player who asked.
    const bool stale = !m_challenge || uid != m_challengeUid || SecondsLeft(now) <= 0 ||
                       now - m_received >= RefreshInterval;
    // After a failure the next ask waits RetryInterval from the last one, so an unreachable
    // service is not asked on every update.
    const float wait = m_loadFailed ? RetryInterval : 0.0f;
    if (stale && now - m_lastAsk >= wait) {
        Refresh(now, uid);
    }
}

void DailyPlay::Refresh(float now, const std::string& uid) {
    if (IsLoading()) {
        return;
    }
    m_lastAsk = now;
    CloudAPI& cloud = GVar::Cloud();
    m_load = std::make_shared<CloudJobLoadDaily>(cloud.DB);
    m_load->OnFinished().Add([this, uid](ICloudJob& job) {
        auto& loaded = static_cast<CloudJobLoadDaily&>(job);
        m_loadFailed = !loaded.Result;
        m_loadError = loaded.Error;
        // A failed reload leaves the earlier challenge and its countdown in place.
        if (loaded.Result) {
            m_challenge = std::move(loaded.Result);
            m_challengeUid = uid;
            // Counts from the asking, not the answer, so loading time is taken as passed and the
            // countdown can end early but not late.
            m_received = m_lastAsk;
        }
    });
    // Set at once, so the failure shows before the queue gets to the job.
    if (!cloud.DB) {
        m_loadFailed = true;
        m_loadError = "the game is playing offline";
    }
    cloud.Queue().Push(m_load);
}

std::int64_t DailyPlay::SecondsLeft(float now) const {
    if (!m_challenge) {
        return 0;
    }
    // The fraction is dropped: 100 seconds received 30.9 seconds ago leave 70. An overdue
    // challenge stays at 0.
    const auto passed = static_cast<std::int64_t>(now - m_received);
    return std::max<std::int64_t>(0, m_challenge->endsIn - passed);
}

bool DailyPlay::IsUsed() const {
    if (!m_challenge) {
        return false;
    }
    if (m_challenge->used.value_or(false)) {
        return true;
    }
    // The used flag is none for a guest and can be older than a ticket taken since, so the local
    // records are asked as well.
    for (const auto& [text, date] : m_taken) {
        if (date == m_challenge->date) {
            return true;
        }
    }
    return m_store && m_store->GetString(kTicketDateKey, "") == m_challenge->date;
}

void DailyPlay::TakeTicket() {
    if (IsTakingTicket()) {
        return;
    }
    CloudAPI& cloud = GVar::Cloud();
    m_ticketJob = std::make_shared<CloudJobLoadDailyTicket>(cloud.DB);
    m_ticketJob->OnFinished().Add([this](ICloudJob& job) {
        auto& loaded = static_cast<CloudJobLoadDailyTicket&>(job);
        // A failed job changes nothing here; TicketOutcome reads the failure from the job itself.
        if (!loaded.Result) {
            return;
        }
        if (loaded.Result->used && m_challenge) {
            m_challenge->used = true;
        }
        if (loaded.Result->ticket) {
            m_ticket = loaded.Result->ticket;
            m_taken[m_ticket->text] = m_ticket->daily;
            if (m_store) {
                m_store->SetString(kTicketKey, m_ticket->text);
                m_store->SetString(kTicketDateKey, m_ticket->daily);
            }
        }
    });
    cloud.Queue().Push(m_ticketJob);
}

std::optional<DailyPlay::eTicketOutcome> DailyPlay::TicketOutcome() const {
    if (!m_ticketJob || !m_ticketJob->IsFinished()) {
        return std::nullopt;
    }
    const auto& answer = m_ticketJob->Result;
    if (!answer) {
        return eTicketOutcome::Failed;
    }
    return answer->used ? eTicketOutcome::Used : eTicketOutcome::Taken;
}

std::optional<PlayTicket> DailyPlay::TakeRunTicket(const std::string& uid, int hero) {
    // A ticket for another player or hero stays where it is, ready for a call that matches.
    if (!m_ticket || m_ticket->uid != uid || m_ticket->hero != hero) {
        return std::nullopt;
    }
    std::optional<PlayTicket> ticket = std::move(m_ticket);
    // Moving from an optional leaves it holding a moved-from value; the reset is what keeps the
    // ticket from being handed out twice.
    m_ticket.reset();
    return ticket;
}

std::string DailyPlay::DailyDateOf(const std::string& ticketText) const {
    if (ticketText.empty()) {
        return "";
    }
    if (const auto taken = m_taken.find(ticketText); taken != m_taken.end()) {
        return taken->second;
    }
    // The store keeps only the last ticket saved, so the date of an earlier one is found in
    // m_taken alone.
    if (m_store && m_store->GetString(kTicketKey, "") == ticketText) {
        return m_store->GetString(kTicketDateKey, "");
    }
    return "";
}

void DailyPlay::RefreshRanking() {
    if (IsRankingLoading() || !m_challenge) {
        return;
    }
    CloudAPI& cloud = GVar::Cloud();
    // The date is fixed here: if a new challenge arrives while the job waits, the ranking is still
    // the earlier date's.
    m_rankingJob = std::make_shared<CloudJobLoadDailyRanking>(cloud.DB, m_challenge->date, RankingCount);
    m_rankingJob->OnFinished().Add([this](ICloudJob& job) {
        auto& loaded = static_cast<CloudJobLoadDailyRanking&>(job);
        // A failed load keeps the previous ranking.
        if (loaded.Result) {
            m_ranking = std::move(loaded.Result);
        }
    });
    cloud.Queue().Push(m_rankingJob);
}
