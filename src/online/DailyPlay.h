#pragma once

#include "online/CloudJobLoadDaily.h"
#include "online/CloudJobLoadDailyRanking.h"
#include "online/CloudJobLoadDailyTicket.h"
#include "online/DailyInfo.h"
#include "online/DailyRanking.h"
#include "online/PlayTicket.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <map>
#include <string>

class KeyValueStore;

// The daily challenge on the client: today's challenge as last read (and
// when), the player's daily ticket from the moment it is taken until the run
// starts on it, and the daily ranking of the challenge's date. Owned by
// PlayGame and driven by its frames; everything here runs on the main thread.
class DailyPlay {
public:
    // Where the last daily ticket is kept, so that a run resumed at a later
    // launch still posts as the daily run it is.
    static constexpr const char* kTicketKey = "DailyTicket";
    static constexpr const char* kTicketDateKey = "DailyTicketDate";

    void SetStore(KeyValueStore* store) { m_store = store; }

    static constexpr int RankingCount = 30;
    // The challenge is read again this often, and at once when the day ends
    // or another player signs in; a failed read is retried after RetryInterval.
    static constexpr float RefreshInterval = 300.0f;
    static constexpr float RetryInterval = 30.0f;

    enum class eTicketOutcome { Taken, Used, Failed };

    // Per frame: keeps the challenge fresh for the signed-in player of now.
    void Update(float now, const std::string& uid);
    // Reads the challenge again at once (unless a read is on its way).
    void Refresh(float now, const std::string& uid);
    // Today's challenge as last read; none before the first answer.
    const DailyInfo* Challenge() const { return m_challenge ? &*m_challenge : nullptr; }
    bool IsLoading() const { return m_load && !m_load->IsFinished(); }
    // The last read failed (the service is out of reach or answered nonsense).
    bool LoadFailed() const { return m_loadFailed; }
    // Why the last read failed; "" after a read that did not.
    const std::string& LoadError() const { return m_loadError; }
    // Seconds until the next daily begins, counted down from the last answer.
    std::int64_t SecondsLeft(float now) const;
    // The signed-in player's attempt of today is taken (by this app or, as the service said, elsewhere).
    bool IsUsed() const;

    // Asks for today's daily ticket; TicketOutcome() tells how it went.
    void TakeTicket();
    bool IsTakingTicket() const { return m_ticketJob && !m_ticketJob->IsFinished(); }
    // How the last ask ended; none while it is on its way or before the first.
    std::optional<eTicketOutcome> TicketOutcome() const;
    // The daily ticket held for `uid`'s next run with `hero`, taken; none when there is none.
    std::optional<PlayTicket> TakeRunTicket(const std::string& uid, int hero);
    // The daily's date of a run played on `ticketText`, a daily ticket this app
    // took (in this launch, or the last one taken before); "" for any other ticket.
    std::string DailyDateOf(const std::string& ticketText) const;

    // Reads the daily ranking of the challenge's date (unless a read is on its way).
    void RefreshRanking();
    const DailyRanking* Ranking() const { return m_ranking ? &*m_ranking : nullptr; }
    bool IsRankingLoading() const { return m_rankingJob && !m_rankingJob->IsFinished(); }

private:
    KeyValueStore* m_store = nullptr;
    std::optional<DailyInfo> m_challenge;
    std::string m_challengeUid;
    float m_received = 0.0f;
    float m_lastAsk = -RefreshInterval;
    bool m_loadFailed = false;
    std::string m_loadError;
    std::shared_ptr<CloudJobLoadDaily> m_load;
    std::shared_ptr<CloudJobLoadDailyTicket> m_ticketJob;
    std::optional<PlayTicket> m_ticket;
    // The daily tickets taken in this app run: their dates by their texts.
    std::map<std::string, std::string> m_taken;
    std::shared_ptr<CloudJobLoadDailyRanking> m_rankingJob;
    std::optional<DailyRanking> m_ranking;
};
