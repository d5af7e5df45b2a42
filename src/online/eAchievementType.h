#pragma once

// The achievements of the game-services platform, each reported with 100 percent.
enum class eAchievementType {
    None = 0,
    FirstStep = 1,
    FirstHuntiing = 2,
    FirstRetry = 3,
    FirstStageClear = 4,
    Expert = 5,
    ZombieHunter = 6,
    CoinCollector = 7,
    ChallengeStage = 8,
    VIP = 9,
    Count = 10,
};
