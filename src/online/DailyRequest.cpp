/*
 * Fetches the daily challenge and its ranking from the service and parses the JSON into DailyInfo
 * and DailyRanking. Both loads run a coroutine inside a PendingRequest: CloudRead::Get brings the
 * answer, Expect200 turns a status other than 200 into a CloudError, and the matching parser
 * builds the result. An exception on that path ends as the failed state of the request, so the
 * caller only polls. The functions share no state.
 */
#include "online/DailyRequest.h"

#include "online/CloudAuth.h"
#include "online/CloudRead.h"
#include "online/RecordJson.h"

#include <algorithm>
#include <cctype>

namespace {

// The status goes into the CloudError beside the text, so a catcher can branch on it without
// reading the message.
HttpAnswer Expect200(const HttpAnswer& answer, const char* what) {
    if (answer.status != 200) {
        throw CloudError(std::string("the server gave no ") + what + ": " + std::to_string(answer.status) + " " +
                             RecordJson::Text(RecordJson::Object(answer.body), "error"),
                         answer.status);
    }
    return answer;
}

ScoreUnit RowOf(const nlohmann::json& row) {
    ScoreUnit unit;
    unit.rank = static_cast<int>(RecordJson::Integer(row, "rank"));
    unit.score = RecordJson::Integer(row, "score");
    unit.name = RecordJson::Text(row, "display_name");
    unit.character = static_cast<int>(RecordJson::Integer(row, "hero"));
    unit.runId = RecordJson::Text(row, "run_id");
    return unit;
}

}  // namespace

// Checks the shape, not the calendar: 2024-99-99 passes, 2024-1-05 does not. A string that passes
// holds only digits and dashes, so it cannot add a segment or a query to a path.
bool DailyRequest::IsDate(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < date.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes, hence the cast.
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(date[i]))) {
            return false;
        }
    }
    return true;
}

DailyInfo DailyRequest::ChallengeOf(const std::string& body) {
    const nlohmann::json json = RecordJson::Object(body);
    DailyInfo daily;
    daily.date = RecordJson::Text(json, "date");
    const auto seed = json.find("seed");
    daily.hero = static_cast<int>(RecordJson::Integer(json, "hero"));
    daily.endsIn = RecordJson::Integer(json, "ends_in");
    // The end() test comes before the dereference of seed. A negative, fractional or quoted seed
    // is refused along with a missing one.
    if (!IsDate(daily.date) || seed == json.end() || !seed->is_number_unsigned() || daily.hero < 1 ||
        daily.endsIn < 0) {
        throw CloudError("the server's daily challenge is malformed");
    }
    daily.seed = seed->get<std::uint64_t>();
    // Optional in the answer: when it is absent or not a boolean, the default of DailyInfo stands.
    if (const auto used = json.find("used"); used != json.end() && used->is_boolean()) {
        daily.used = used->get<bool>();
    }
    return daily;
}

DailyRanking DailyRequest::RankingOf(const std::string& body) {
    const nlohmann::json json = RecordJson::Object(body);
    DailyRanking ranking;
    ranking.date = RecordJson::Text(json, "date");
    const auto top = json.find("top");
    if (!IsDate(ranking.date) || top == json.end() || !top->is_array()) {
        throw CloudError("the server's daily ranking is malformed");
    }
    for (const nlohmann::json& row : *top) {
        // Entries that are not objects are skipped, so top can be shorter than the array; ranks
        // come from the rows, not from their positions.
        if (row.is_object()) {
            ranking.top.push_back(RowOf(row));
        }
    }
    if (const auto me = json.find("me"); me != json.end() && me->is_object()) {
        ranking.me = RowOf(*me);
    }
    return ranking;
}

PendingRequest<DailyInfo> DailyRequest::LoadAsync(const std::shared_ptr<CloudAuth>& auth) {
    return PendingRequest<DailyInfo>::Run([auth]() -> CloudTask<DailyInfo> {
        const HttpAnswer answer = co_await CloudRead::Get(auth, "/v1/daily");
        co_return ChallengeOf(Expect200(answer, "daily challenge").body);
    });
}

PendingRequest<DailyRanking> DailyRequest::LoadRankingAsync(const std::shared_ptr<CloudAuth>& auth,
                                                            const std::string& date, int limit) {
    if (!IsDate(date)) {
        return PendingRequest<DailyRanking>::Failed("not a date: " + date);
    }
    // A limit of 0 asks for 1 row, and 500 asks for 100.
    std::string path = "/v1/daily/" + date + "/ranking?limit=" + std::to_string(std::clamp(limit, 1, kMaxRankingRows));
    return PendingRequest<DailyRanking>::Run([auth, path = std::move(path)]() -> CloudTask<DailyRanking> {
        const HttpAnswer answer = co_await CloudRead::Get(auth, path);
        co_return RankingOf(Expect200(answer, "daily ranking").body);
    });
}
