/*
 * Runs two audio sources on one object, one looping the music and one firing one-shot cues, both
 * obeying the settings given to SetConfig.
 */
#include "core/Sound.h"

#include "core/GlobalConfig.h"
#include "engine/AudioSource.h"
#include "engine/SceneObject.h"

void Sound::OnCreate() {
    m_bgm = &Object().AddComponent<AudioSource>();
    m_fx = &Object().AddComponent<AudioSource>();
}

void Sound::PlayBGM() {
    if (m_config && m_config->BGM && !m_bgm->IsPlaying()) {
        m_bgm->volume = kMusicLevel * m_config->MusicGain();
        m_bgm->clip = BGM;
        m_bgm->loop = true;
        m_bgm->Play();
    }
}

void Sound::ApplyMusicVolume() {
    if (m_config) {
        m_bgm->SetVolume(kMusicLevel * m_config->MusicGain());
    }
}

void Sound::StopBGM() {
    if (m_bgm->IsPlaying()) {
        m_bgm->Stop();
    }
}

bool Sound::IsBGMPlaying() const { return m_bgm->IsPlaying(); }

// Muting beats force, and force overrides only the SoundFX setting. A forced cue still plays
// before any settings are set, at gain 1.
void Sound::PlayFX(const AudioClipRef& clip, bool force) {
    if (!m_effectsMuted && ((m_config && m_config->SoundFX) || force)) {
        m_fx->volume = m_config ? m_config->SoundFXGain() : 1.0f;
        m_fx->PlayOneShot(clip);
    }
}

void Sound::PlayClick(bool force) { PlayFX(Click, force); }
