#pragma once

#include "engine/AudioClip.h"

#include <cstdint>

using VoiceId = std::uint64_t;

// The platform's sound output. A voice is one play of a clip; one-shot voices
// overlap freely, looping voices play until stopped.
class IAudio {
public:
    virtual ~IAudio() = default;
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};
