#pragma once

// A timer with three phases: up (rising), on (holding) and down (falling).
// Most effects and banners read their progress from its ratio.
class Updater {
public:
    float UpSec = 0.1f;
    float OnSec = 0.2f;
    float DownSec = 0.1f;
    bool Loop = false;

    Updater();
    Updater(float upSec, float onSec, float downSec, bool loop = false);

    // Clamps the lengths to at least 0, recomputes the phase ends and rewinds the clock.
    void Initialize();
    void Update(float deltaSec);
    // 0..1: rising in up, 1 while on, falling in down, 0 before and after.
    float GetRatio() const;
    bool IsUp() const;
    bool IsOn() const;
    bool IsDown() const;
    bool IsFinished() const;
    // Jumps to the start of the down phase unless the timer is already there.
    void FadeOut();
    // The length of one whole cycle.
    float GetCycle() const;
    float Elapsed() const { return m_elapsedSec; }

private:
    float m_upPoint = 0.0f;
    float m_onPoint = 0.0f;
    float m_downPoint = 0.0f;
    float m_elapsedSec = 0.0f;
};
