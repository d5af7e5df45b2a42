#pragma once

#include "engine/IAudio.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

// Sound through SDL_mixer. The first looping voice (the music) streams from
// its file, decoded a little at a time as it plays: starting it costs no
// decoding of the whole piece, nor memory for all of it. The stream opens at
// the end of the frame it was asked for (StartPendingMusic), so music asked
// for at start-up never holds back the first frame. A looping voice while
// the music plays goes on a reserved channel; one-shot effects take any free
// channel of their own, so they overlap. Without a sound device every play
// is silent and nothing fails.
class SdlAudio : public IAudio {
public:
    static constexpr int kChannels = 16;
    // The rate the device is opened at, and the one the sounds are made at, so that nothing is resampled.
    static constexpr int kDeviceRate = 44100;
    static constexpr int kMusicChannel = 0;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return m_open; }
    // Opens the stream of music asked for since the last call; the frame
    // loop calls this after each frame.
    void StartPendingMusic();

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    _Mix_Music* Music(const AudioClip& clip);
    // Starts `clip` streaming in a loop; false when it cannot.
    bool StartMusic(const AudioClip& clip, float volume);
    // Plays `clip` on a channel as `voice`.
    void PlayOnChannel(const AudioClip& clip, float volume, bool loop, VoiceId voice);
    // The channel voice `voice` plays on, or -1 when it has ended or was replaced.
    int ChannelOf(VoiceId voice) const;

    bool m_open = false;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, _Mix_Music*> m_music;
    VoiceId m_musicVoice = 0;  // the voice that has the stream, 0 when none
    // The music asked for and not started yet.
    struct PendingMusic {
        AudioClip clip;
        float volume = 1.0f;
    };
    std::optional<PendingMusic> m_pendingMusic;
    std::map<VoiceId, int> m_voiceChannels;
    std::vector<VoiceId> m_channelVoices = std::vector<VoiceId>(kChannels, 0);
    VoiceId m_lastVoice = 0;
};
