#include "view/Updater.h"

#include <algorithm>
#include <cmath>

Updater::Updater() { Initialize(); }

Updater::Updater(float upSec, float onSec, float downSec, bool loop)
    : UpSec(upSec), OnSec(onSec), DownSec(downSec), Loop(loop) {
    Initialize();
}

void Updater::Initialize() {
    UpSec = std::max(UpSec, 0.0f);
    OnSec = std::max(OnSec, 0.0f);
    DownSec = std::max(DownSec, 0.0f);
    m_elapsedSec = 0.0f;
    m_upPoint = UpSec;
    m_onPoint = UpSec + OnSec;
    m_downPoint = UpSec + OnSec + DownSec;
}

void Updater::Update(float deltaSec) {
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

float Updater::GetRatio() const {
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

bool Updater::IsUp() const { return m_elapsedSec <= m_upPoint; }

bool Updater::IsOn() const { return m_upPoint < m_elapsedSec && m_elapsedSec <= m_onPoint; }

bool Updater::IsDown() const { return m_elapsedSec > m_onPoint; }

bool Updater::IsFinished() const { return m_elapsedSec > m_downPoint && !Loop; }

void Updater::FadeOut() {
    if (m_elapsedSec < m_onPoint) {
        m_elapsedSec = m_onPoint;
    }
}

float Updater::GetCycle() const { return m_downPoint; }
