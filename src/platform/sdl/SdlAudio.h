#pragma once

#include "engine/IAudio.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

// Sound through SDL_mixer. Looping voices (the music) play on a reserved
// channel; one-shot effects take any free channel of their own, so they
// overlap. Without a sound device every play is silent and nothing fails.
class SdlAudio : public IAudio {
public:
    static constexpr int kChannels = 16;
    static constexpr int kMusicChannel = 0;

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
    // The channel voice `voice` plays on, or -1 when it has ended or was replaced.
    int ChannelOf(VoiceId voice) const;

    bool m_open = false;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<VoiceId, int> m_voiceChannels;
    std::vector<VoiceId> m_channelVoices = std::vector<VoiceId>(kChannels, 0);
    VoiceId m_lastVoice = 0;
};
