#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

class AudioSource;
class GlobalConfig;

// Background music and the short sound cues, played according to the
// player's music and sound-effect settings.
class Sound : public Component {
public:
    // The clips, supplied by the root's template.
    AudioClipRef BGM, Attack, Boss, Click, Coin, Dash, Dead, Door, Eat, Equip, Heal, Inventory, Miss, Move, Poison,
        Positive, ShieldBlock, Throw, Up1, Win;

    // The settings the cues obey; set when the root is initialised.
    void SetConfig(const GlobalConfig* config) { m_config = config; }

    void PlayBGM();
    // Applies the settings' music volume to the music playing (effects take theirs as they play).
    void ApplyMusicVolume();
    void StopBGM();
    bool IsBGMPlaying() const;
    void PlayFX(const AudioClipRef& clip, bool force);
    // Holds back every effect cue, forced ones too (the music plays on): a run
    // being rebuilt from its log makes no sound.
    void SetEffectsMuted(bool muted) { m_effectsMuted = muted; }
    void PlayClick(bool force);
    void PlayAttack() { PlayFX(Attack, false); }
    void PlayBoss() { PlayFX(Boss, false); }
    void PlayCoin() { PlayFX(Coin, false); }
    void PlayDash() { PlayFX(Dash, false); }
    void PlayDead() { PlayFX(Dead, false); }
    void PlayDoor() { PlayFX(Door, false); }
    void PlayEat() { PlayFX(Eat, false); }
    void PlayEquip() { PlayFX(Equip, false); }
    void PlayHeal() { PlayFX(Heal, false); }
    void PlayInventory() { PlayFX(Inventory, false); }
    void PlayMiss() { PlayFX(Miss, false); }
    void PlayMove() { PlayFX(Move, false); }
    void PlayPoison() { PlayFX(Poison, false); }
    void PlayPositive() { PlayFX(Positive, false); }
    void PlayShieldBlock() { PlayFX(ShieldBlock, false); }
    void PlayThrow() { PlayFX(Throw, false); }
    void PlayUp1() { PlayFX(Up1, false); }
    void PlayWin() { PlayFX(Win, false); }

protected:
    void OnCreate() override;

private:
    AudioSource* m_bgm = nullptr;
    AudioSource* m_fx = nullptr;
    const GlobalConfig* m_config = nullptr;
    bool m_effectsMuted = false;
    // The music at full volume setting: half of full scale, under the effects.
    static constexpr float kMusicLevel = 0.5f;
};
