#pragma once

#include "engine/IAudio.h"

#include <map>
#include <string>
#include <vector>

// An audio sink that plays nothing and records every play, so tests can
// assert which cues sounded. Looping voices count as playing until stopped;
// one-shot voices finish at once.
class HeadlessAudio : public IAudio {
public:
    struct Play {
        std::string clip;  // the clip's resource path
        float volume = 1.0f;
        bool loop = false;
    };

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

    const std::vector<struct Play>& Plays() const { return m_plays; }
    // The clips played, in order, by resource path.
    std::vector<std::string> ClipNames() const;
    void ClearPlays() { m_plays.clear(); }
    // The looping voices still playing, by clip path.
    std::vector<std::string> PlayingLoops() const;
    // The looping voices still playing, with their current volumes.
    std::vector<struct Play> PlayingLoopVoices() const;

private:
    std::vector<struct Play> m_plays;
    std::map<VoiceId, struct Play> m_loops;
    VoiceId m_lastVoice = 0;
};
