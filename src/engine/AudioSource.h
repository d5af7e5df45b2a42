#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/IAudio.h"

// An audio player on a scene object: one current clip that can loop (music),
// plus overlapping one-shot plays (effects).
class AudioSource : public Component {
public:
    bool HasFrameHooks() const override { return false; }
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Sets `volume` and applies it to the current clip while it plays.
    void SetVolume(float newVolume);
    // Plays `oneShot` once at this source's volume, overlapping anything playing.
    void PlayOneShot(const AudioClipRef& oneShot);

protected:
    void OnDestroy() override;

private:
    IAudio& Audio() const;
    VoiceId m_voice = 0;
};
