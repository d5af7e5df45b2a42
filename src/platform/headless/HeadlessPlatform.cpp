/*
 * Moves a World forward by hand and looks after whichever preference store is current, which
 * returns to the pool only while m_prefsPooled is set.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/World.h"

HeadlessPlatform::~HeadlessPlatform() {
    if (m_prefsPooled) {
        MemoryPrefsPool::GiveBack(std::move(m_prefs));
    }
}

void HeadlessPlatform::OpenPrefs(const std::filesystem::path& file) {
    // Opened first, so a constructor that throws leaves the current preferences in place.
    auto store = std::make_unique<KeyValueStore>(file);
    if (m_prefsPooled) {
        MemoryPrefsPool::GiveBack(std::move(m_prefs));
        m_prefsPooled = false;
    }
    m_prefs = std::move(store);
}

void HeadlessPlatform::StepFrame(World& world, float seconds) {
    m_clock += seconds;
    m_input.BeginFrame();
    world.Frame(seconds);
}

void HeadlessPlatform::StepFrames(World& world, int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        StepFrame(world, seconds);
    }
}

void HeadlessPlatform::StepSeconds(World& world, float seconds, float frameSeconds) {
    const float end = m_clock + seconds;
    // Half a frame of slack absorbs float rounding in the clock.
    while (m_clock + frameSeconds * 0.5f < end) {
        StepFrame(world, frameSeconds);
    }
}
