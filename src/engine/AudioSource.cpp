#include "engine/AudioSource.h"

#include "engine/IPlatform.h"
#include "engine/World.h"

IAudio& AudioSource::Audio() const { return GetWorld().Platform().Audio(); }

void AudioSource::Play() {
    if (m_voice != 0) {
        Audio().Stop(m_voice);
        m_voice = 0;
    }
    if (clip) {
        m_voice = Audio().Play(*clip, volume, loop);
    }
}

void AudioSource::Stop() {
    if (m_voice != 0) {
        Audio().Stop(m_voice);
        m_voice = 0;
    }
}

bool AudioSource::IsPlaying() const { return m_voice != 0 && Audio().IsPlaying(m_voice); }

void AudioSource::SetVolume(float newVolume) {
    volume = newVolume;
    if (m_voice != 0) {
        Audio().SetVolume(m_voice, volume);
    }
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot) {
    if (oneShot) {
        // The voice is not kept, so Stop does not reach it.
        Audio().Play(*oneShot, volume, false);
    }
}

void AudioSource::OnDestroy() { Stop(); }
