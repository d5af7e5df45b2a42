/*
 * Stores the run's numbers and announces them: both helpers write the field before invoking the
 * delegate, so a subscriber that reads it sees the value it was handed. Setting an equal value or
 * adding zero announces nothing.
 */
#include "stage/StageProps.h"

#include <cmath>

void StageProps::Set(int& field, int value, const MulticastDelegate<int>& changed) {
    if (field == value) {
        return;
    }
    field = value;
    changed.Invoke(value);
}

void StageProps::Add(int& field, int amount, const MulticastDelegate<int>& changed) {
    if (amount == 0) {
        return;
    }
    field += amount;
    changed.Invoke(field);
}

void StageProps::Start() {
    SetLevel(1);
    SetTurn(1);
    SetScore(0);
    SetGold(0);
    Touch = 0;
    TotalGold = 0;
    StageTurn = 1;
    Kill = 0;
    Move = 0;
    StartTime = m_realTime;
    DeadTime = -1.0f;
    StartRank = -1;
}

void StageProps::Stop() {
    OnLevelChanged.Clear();
    OnTurnChanged.Clear();
    CardSteps.Clear();
    OnScoreChanged.Clear();
    OnGoldChanged.Clear();
}

int StageProps::GetPlayMin() const {
    // A negative DeadTime, as Start() leaves it, means still alive. Started at 10 and now 75: 65 /
    // 60 rounds up to 2.
    const float end = DeadTime >= 0.0f ? DeadTime : m_realTime;
    return static_cast<int>(std::ceil((end - StartTime) / 60.0f));
}
