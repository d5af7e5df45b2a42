#pragma once

#include "engine/IAudio.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

// Sound through SDL_mixer. A looping voice (the music) is streamed from its
// file as it plays, so starting it decodes and converts nothing up front; one
// looping voice plays at a time and a new one replaces it. One-shot effects
// are loaded whole once and take any free channel of their own, so they
// overlap. Without a sound device every play is silent and nothing fails.
class SdlAudio : public IAudio {
public:
    static constexpr int kChannels = 16;
    // The device's rate: clips made at it play without resampling.
    static constexpr int kDeviceRate = 44100;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return m_open; }

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    _Mix_Music* Music(const AudioClip& clip);
    VoiceId PlayMusic(const AudioClip& clip, float volume, VoiceId voice);
    // The channel voice `voice` plays on, or -1 when it has ended or was replaced.
    int ChannelOf(VoiceId voice) const;

    bool m_open = false;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, _Mix_Music*> m_music;
    // The voice the streamed music belongs to; 0 when none plays.
    VoiceId m_musicVoice = 0;
    std::map<VoiceId, int> m_voiceChannels;
    std::vector<VoiceId> m_channelVoices = std::vector<VoiceId>(kChannels, 0);
    VoiceId m_lastVoice = 0;
};
