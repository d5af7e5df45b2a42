#pragma once

// The frame clock as components see it. All values are seconds.
struct Time {
    float time = 0.0f;                  // game time at the start of this frame
    float deltaTime = 0.0f;             // duration of the last frame
    float fixedDeltaTime = 0.02f;       // length of one fixed step
    float realtimeSinceStartup = 0.0f;  // wall-clock (or fake-clock) time since the world started
    long frameCount = 0;
};
