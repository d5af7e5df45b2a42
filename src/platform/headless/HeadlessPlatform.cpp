#include "platform/headless/HeadlessPlatform.h"

#include "engine/World.h"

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
    while (m_clock + frameSeconds * 0.5f < end) {
        StepFrame(world, frameSeconds);
    }
}
