/*
 * Issues the ranking request; the base class polls it and keeps the answer.
 */
#include "online/CloudJobLoadDailyRanking.h"

#include "online/DailyRequest.h"

PendingRequest<DailyRanking> CloudJobLoadDailyRanking::Request(const DBReference& db) {
    return DailyRequest::LoadRankingAsync(db.Auth(), m_date, m_limit);
}
