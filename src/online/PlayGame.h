#pragma once

#include "online/DailyPlay.h"
#include "online/GameServiceAPI.h"
#include "online/RunPosted.h"
#include "online/PlayTicket.h"
#include "online/ScoreUnit.h"
#include "online/eAchievementType.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ICloudJob;
struct DBScore;
class StageProps;

// Scores, rankings and achievements: keeps the player's own best record and
// the top table of the hosted database fresh, posts a run's score when it
// beats the player's best, and reports each achievement once per app run.
// Keeps a run ticket ready for the signed-in player's next run with the
// chosen hero, so that a run starts on a seed the service chose and may rank.
// Reached as GVar::GS().
class PlayGame : public GameServiceAPI {
public:
    // Hands over the finished run's command log as JSON text ("" when there is
    // none); the server replays it before it accepts the run's score.
    using RunLogDelegate = std::function<std::string()>;

    static constexpr int ScoreCount = 30;
    static constexpr float MyScoreLoadInterval = 300.0f;
    static constexpr float TotalScoreLoadInterval = 600.0f;
    // The wait before asking for a run ticket again after a failed ask.
    static constexpr float RunTicketRetryInterval = 30.0f;

    int AchievementCoinCount = 300;
    int AchievementExpertLevel = 5;
    int AchievementExpertMonsterCount = 100;
    // The platform's achievement ids, indexed by eAchievementType (1 to 9 are used).
    std::array<std::string, static_cast<int>(eAchievementType::Count)> AchievementIDs{};

    void Init() override;

    // Posts the run whose counters are `props`.
    void ReportStage(const StageProps& props);
    void ReportScore(std::int64_t score);
    void ReportAchievement(eAchievementType type, double percent);

    void RefreshMyScoreAsync(bool force);
    void RefreshTotalScoreAsync(bool force);

    // The player's own record, or none before its first load.
    const ScoreUnit* GetMyScore() const { return m_myScore ? &*m_myScore : nullptr; }
    // The top table, best first, or none before its first successful load.
    const std::vector<ScoreUnit>* GetSortedScores() const { return m_totalScores ? &*m_totalScores : nullptr; }
    // The rank of `id` in the top table; -1 without a table or when it is not in it.
    int FindRank(const std::string& id) const;

    std::string GetAchievementID(eAchievementType type) const;
    static ScoreUnit ToScoreUnit(const DBScore& score);

    // The ready run ticket for the signed-in player's run with `hero`, taken
    // (the next run asks for a new one); none when there is none, and the run does not rank.
    // A daily ticket the player just took comes first.
    std::optional<PlayTicket> TakeRunTicket(int hero);

    DailyPlay& Daily() { return m_daily; }
    const DailyPlay& Daily() const { return m_daily; }
    // The service's answer to the run played on `ticket`, once it was posted; none before.
    const RunPosted* PostedRun(const std::string& ticket) const;

    // Where ReportScore takes the run's command log from (the play screen sets it).
    void SetRunLogSource(RunLogDelegate source) { m_runLogSource = std::move(source); }
    // Scores reported while held are dropped (a rebuilt run's deaths before its last).
    void HoldScoreReports(bool held) { m_scoreReportsHeld = held; }

    void OnMyScoreLoaded(ICloudJob& job);
    void OnTotalScoreLoaded(ICloudJob& job);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float Now() const;
    // Queue a load (unless one is already queued) and mark `now` as the last one.
    void LoadMyScore(float now);
    void LoadTotalScore(float now);
    // Asks for a run ticket when none is ready for the player and hero of now.
    void KeepRunTicketReady(float now);
    bool IsTicketReady(const std::string& uid, int hero, float now) const;

    std::optional<std::vector<ScoreUnit>> m_totalScores;
    std::optional<ScoreUnit> m_myScore;
    float m_lastMyScoreLoad = -1.0f;
    float m_lastTotalScoreLoad = -1.0f;
    std::map<std::string, double> m_achievements;
    // Per kind: the id last reported or found reported, and its percent then.
    struct LastReport {
        std::string id;
        double percent = 0.0;
    };
    std::array<std::optional<LastReport>, static_cast<std::size_t>(eAchievementType::Count)> m_lastReports{};
    RunLogDelegate m_runLogSource;
    bool m_scoreReportsHeld = false;
    // The ticket of the run last posted.
    std::string m_postedTicket;
    std::optional<PlayTicket> m_ticket;
    DailyPlay m_daily;
    // The answers to the runs posted in this app run, by their tickets.
    std::map<std::string, RunPosted> m_posted;
    float m_ticketReceived = 0.0f;
    float m_lastTicketAsk = -RunTicketRetryInterval;
};
