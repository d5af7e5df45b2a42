/*
 * Plays sound by two routes: one looping stream through SDL_mixer's music, and clips decoded into
 * memory that play on its channels. Play numbers each voice and, for a loop that finds the stream
 * free, only records the request; StartPendingMusic opens it later, or moves the voice to a
 * channel when streaming fails. Stop, IsPlaying and SetVolume first compare the voice with
 * m_musicVoice, then look for its channel. A voice is found there only while m_voiceChannels and
 * m_channelVoices agree on it.
 */
#include "platform/sdl/SdlAudio.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {

// Clamping comes first, so 1.7 gives MIX_MAX_VOLUME (128) and -1 gives 0; in between it rounds, so
// 0.3 gives 38.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("sound is off: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Write(std::string("sound is off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the search for a free channel, so effects cannot take the looping
    // voice's place.
    Mix_ReserveChannels(1);
    m_open = true;
}

SdlAudio::~SdlAudio() {
    if (!m_open) {
        return;
    }
    // Playback stops first, since the clips freed below may still be sounding; they are freed
    // while the mixer is still open.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, music] : m_music) {
        if (music) {
            Mix_FreeMusic(music);
        }
    }
    for (auto& [file, chunk] : m_chunks) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (const auto it = m_chunks.find(key); it != m_chunks.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) {
        Log::Write("sound " + key + " cannot be loaded: " + Mix_GetError());
    }
    // A failed load is stored as null too, so the file is tried and logged once, not at each play.
    return m_chunks[key] = chunk;
}

Mix_Music* SdlAudio::Music(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (const auto it = m_music.find(key); it != m_music.end()) {
        return it->second;
    }
    Mix_Music* music = Mix_LoadMUS(key.c_str());
    if (!music) {
        Log::Write("sound " + key + " cannot be streamed: " + Mix_GetError());
    }
    return m_music[key] = music;
}

bool SdlAudio::StartMusic(const AudioClip& clip, float volume) {
    Mix_Music* music = Music(clip);
    if (!music || Mix_PlayMusic(music, -1) != 0) {
        return false;
    }
    Mix_VolumeMusic(MixVolume(volume));
    return true;
}

void SdlAudio::StartPendingMusic() {
    if (!m_pendingMusic) {
        return;
    }
    const PendingMusic pending = std::move(*m_pendingMusic);
    // Emptied before the start, so a request is tried once whether or not it succeeds.
    m_pendingMusic.reset();
    if (!StartMusic(pending.clip, pending.volume)) {
        // A clip that cannot stream still loops, from memory on a channel.
        const VoiceId voice = m_musicVoice;
        // The voice gives up the stream, so that later calls with the same number find it by its
        // channel.
        m_musicVoice = 0;
        PlayOnChannel(pending.clip, pending.volume, true, voice);
    }
}

VoiceId SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    const VoiceId voice = ++m_lastVoice;
    if (!m_open || clip.file.empty()) {
        return voice;
    }
    // A request still waiting counts as taking the stream: of two loops asked for in one frame,
    // the second goes to a channel.
    if (loop && !m_pendingMusic && Mix_PlayingMusic() == 0) {
        m_musicVoice = voice;
        m_pendingMusic = PendingMusic{clip, volume};
        return voice;
    }
    PlayOnChannel(clip, volume, loop, voice);
    return voice;
}

void SdlAudio::PlayOnChannel(const AudioClip& clip, float volume, bool loop, VoiceId voice) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) {
        return;
    }
    int channel = -1;
    if (loop && Mix_Playing(kMusicChannel) == 0) {
        channel = Mix_PlayChannel(kMusicChannel, chunk, -1);
    } else {
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= kChannels) {
        return;  // every channel busy: this play is dropped
    }
    Mix_Volume(channel, MixVolume(volume));
    // If voice 3 ended on channel 2 and voice 9 now gets it, the entry of 3 goes, so stopping 3
    // cannot silence 9.
    m_voiceChannels.erase(m_channelVoices[channel]);
    m_channelVoices[channel] = voice;
    m_voiceChannels[voice] = channel;
}

int SdlAudio::ChannelOf(VoiceId voice) const {
    const auto it = m_voiceChannels.find(voice);
    // A voice that ended by itself keeps its channel until another play takes it, which is why
    // IsPlaying also asks the mixer.
    if (it == m_voiceChannels.end() || m_channelVoices[it->second] != voice) {
        return -1;
    }
    return it->second;
}

void SdlAudio::Stop(VoiceId voice) {
    if (voice != 0 && voice == m_musicVoice) {
        // Music stopped before its stream opened must not start at the end of the frame.
        m_pendingMusic.reset();
        Mix_HaltMusic();
        m_musicVoice = 0;
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        m_channelVoices[channel] = 0;
        m_voiceChannels.erase(voice);
    }
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    if (voice != 0 && voice == m_musicVoice) {
        return m_pendingMusic.has_value() || Mix_PlayingMusic() != 0;
    }
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    if (voice != 0 && voice == m_musicVoice) {
        if (m_pendingMusic) {
            m_pendingMusic->volume = volume;
        } else {
            Mix_VolumeMusic(MixVolume(volume));
        }
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixVolume(volume));
    }
}
