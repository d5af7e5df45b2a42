/*
 * Both constructors finish through Initialize, so the phase ends match the lengths; FadeOut moves
 * the clock forward, never back.
 */
#include "view/Updater.h"

Updater::Updater() { Initialize(); }

Updater::Updater(float upSec, float onSec, float downSec, bool loop)
    : UpSec(upSec), OnSec(onSec), DownSec(downSec), Loop(loop) {
    Initialize();
}

void Updater::FadeOut() {
    if (m_elapsedSec < m_onPoint) {
        m_elapsedSec = m_onPoint;
    }
}

float Updater::GetCycle() const { return m_downPoint; }
