#pragma once

#include "online/DailyInfo.h"
#include "online/DailyRanking.h"
#include "online/PendingRequest.h"

#include <memory>
#include <string>

class CloudAuth;

// Reads of the daily challenge: today's, and one date's ranking. Both are
// open to anyone; the signed-in player also learns whether their attempt is
// used and where they rank.
class DailyRequest {
public:
    static constexpr int kMaxRankingRows = 100;

    static PendingRequest<DailyInfo> LoadAsync(const std::shared_ptr<CloudAuth>& auth);
    // The best `limit` runs (1 to kMaxRankingRows) of `date` ("YYYY-MM-DD").
    static PendingRequest<DailyRanking> LoadRankingAsync(const std::shared_ptr<CloudAuth>& auth, const std::string& date,
                                                         int limit);

    // Parses the service's answers; throws CloudError on a malformed one.
    static DailyInfo ChallengeOf(const std::string& body);
    static DailyRanking RankingOf(const std::string& body);
    // A date as the service writes it, and as it may go into a path.
    static bool IsDate(const std::string& date);
};
