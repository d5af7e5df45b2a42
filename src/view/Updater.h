#pragma once

#include <algorithm>
#include <cmath>

// A timer with three phases: up (rising), on (holding) and down (falling).
// Most effects and banners read their progress from its ratio, every step:
// the reading and stepping are inline.
class Updater {
public:
    float UpSec = 0.1f;
    float OnSec = 0.2f;
    float DownSec = 0.1f;
    bool Loop = false;

    Updater();
    Updater(float upSec, float onSec, float downSec, bool loop = false);

    // Clamps the lengths to at least 0, recomputes the phase ends and rewinds the clock.
    void Initialize() {
        UpSec = std::max(UpSec, 0.0f);
        OnSec = std::max(OnSec, 0.0f);
        DownSec = std::max(DownSec, 0.0f);
        m_elapsedSec = 0.0f;
        m_upPoint = UpSec;
        m_onPoint = UpSec + OnSec;
        m_downPoint = UpSec + OnSec + DownSec;
    }
    void Update(float deltaSec) {
        if (m_downPoint <= 0.0f) {
            return;
        }
        if (Loop) {
            m_elapsedSec = std::fmod(m_elapsedSec + deltaSec, m_downPoint);
        } else if (m_elapsedSec <= m_downPoint) {
            // The clock stops once it is past the end.
            m_elapsedSec += deltaSec;
        }
    }
    // 0..1: rising in up, 1 while on, falling in down, 0 before and after.
    float GetRatio() const {
        if (UpSec > 0.0f && m_elapsedSec <= m_upPoint) {
            return m_elapsedSec / UpSec;
        }
        if (OnSec > 0.0f && m_elapsedSec <= m_onPoint) {
            return 1.0f;
        }
        if (DownSec > 0.0f && m_elapsedSec <= m_downPoint) {
            return 1.0f - (m_elapsedSec - m_onPoint) / DownSec;
        }
        return 0.0f;
    }
    bool IsUp() const { return m_elapsedSec <= m_upPoint; }
    bool IsOn() const { return m_upPoint < m_elapsedSec && m_elapsedSec <= m_onPoint; }
    bool IsDown() const { return m_elapsedSec > m_onPoint; }
    bool IsFinished() const { return m_elapsedSec > m_downPoint && !Loop; }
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
