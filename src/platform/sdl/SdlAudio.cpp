#include "platform/sdl/SdlAudio.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {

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
    m_open = true;
}

SdlAudio::~SdlAudio() {
    if (!m_open) {
        return;
    }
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
    return m_chunks[key] = chunk;
}

Mix_Music* SdlAudio::Music(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (const auto it = m_music.find(key); it != m_music.end()) {
        return it->second;
    }
    Mix_Music* music = Mix_LoadMUS(key.c_str());
    if (!music) {
        Log::Write("music " + key + " cannot be loaded: " + Mix_GetError());
    }
    return m_music[key] = music;
}

VoiceId SdlAudio::PlayMusic(const AudioClip& clip, float volume, VoiceId voice) {
    Mix_Music* music = Music(clip);
    if (!music || Mix_PlayMusic(music, -1) != 0) {
        return voice;
    }
    Mix_VolumeMusic(MixVolume(volume));
    m_musicVoice = voice;
    return voice;
}

VoiceId SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    const VoiceId voice = ++m_lastVoice;
    if (!m_open || clip.file.empty()) {
        return voice;
    }
    if (loop) {
        return PlayMusic(clip, volume, voice);
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) {
        return voice;
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels) {
        return voice;  // every channel busy: this play is dropped
    }
    Mix_Volume(channel, MixVolume(volume));
    m_voiceChannels.erase(m_channelVoices[channel]);
    m_channelVoices[channel] = voice;
    m_voiceChannels[voice] = channel;
    return voice;
}

int SdlAudio::ChannelOf(VoiceId voice) const {
    const auto it = m_voiceChannels.find(voice);
    if (it == m_voiceChannels.end() || m_channelVoices[it->second] != voice) {
        return -1;
    }
    return it->second;
}

void SdlAudio::Stop(VoiceId voice) {
    if (voice != 0 && voice == m_musicVoice) {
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
        return Mix_PlayingMusic() != 0;
    }
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    if (voice != 0 && voice == m_musicVoice) {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixVolume(volume));
    }
}
