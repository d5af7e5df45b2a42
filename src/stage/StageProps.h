#pragma once

#include "engine/Delegate.h"
#include "stage/CardTurnSteps.h"

// The numbers of one run. Level, turn, score and gold announce every change
// to their subscribers (in subscription order); the rest are plain counters.
class StageProps {
public:
    using StageLevelChangedDelegete = MulticastDelegate<int>;
    using StageTurnChangedDelegate = MulticastDelegate<int>;
    using StageScoreChangedDelegate = MulticastDelegate<int>;
    using StageGoldChangedDelegate = MulticastDelegate<int>;

    // The clock the run's times are read from: seconds since the application started.
    explicit StageProps(const float& realTime) : m_realTime(realTime) {}

    int Level = -1;
    int Turn = -1;
    int Score = -1;
    int Gold = -1;
    int TotalGold = -1;
    int StageTurn = -1;
    int Kill = -1;
    int Move = -1;
    int Touch = -1;
    float StartTime = 0.0f;
    float DeadTime = 0.0f;
    int StartRank = -1;
    StageLevelChangedDelegete OnLevelChanged;
    StageTurnChangedDelegate OnTurnChanged;
    StageScoreChangedDelegate OnScoreChanged;
    StageGoldChangedDelegate OnGoldChanged;
    // The cards' turn steps, heard among OnTurnChanged's listeners.
    CardTurnSteps CardSteps{OnTurnChanged};

    // Resets the counters for a new run; Stop() first drops the subscribers and the cards' steps.
    void Start();
    void Stop();

    void SetLevel(int level) { Set(Level, level, OnLevelChanged); }
    void SetTurn(int turn) {
        const CardTurnSteps::Broadcast broadcast(CardSteps);
        Set(Turn, turn, OnTurnChanged);
    }
    void SetScore(int score) { Set(Score, score, OnScoreChanged); }
    void SetGold(int gold) { Set(Gold, gold, OnGoldChanged); }
    void AddLevel(int amount) { Add(Level, amount, OnLevelChanged); }
    void AddTurn(int amount) {
        const CardTurnSteps::Broadcast broadcast(CardSteps);
        Add(Turn, amount, OnTurnChanged);
    }
    void AddScore(int amount) { Add(Score, amount, OnScoreChanged); }

    void AddStageTurn(int amount) { StageTurn += amount; }
    void AddTotalGold(int gold) { TotalGold += gold; }
    void AddKill(int amount) { Kill += amount; }
    void AddMove(int amount) { Move += amount; }
    void AddTouch(int amount) { Touch += amount; }
    void SetStageTurn(int turn) { StageTurn = turn; }
    void SetKill(int value) { Kill = value; }
    void SetMove(int value) { Move = value; }
    void SetTouch(int value) { Touch = value; }
    void SetStartRank(int rank) { StartRank = rank; }
    void SetDeadTime(float time) { DeadTime = time; }

    // Whole minutes played, rounded up: to the death, or to now while alive.
    int GetPlayMin() const;

private:
    static void Set(int& field, int value, const MulticastDelegate<int>& changed);
    static void Add(int& field, int amount, const MulticastDelegate<int>& changed);

    const float& m_realTime;
};
