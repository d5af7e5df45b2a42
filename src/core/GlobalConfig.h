#pragma once

#include "engine/Component.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KeyValueStore;

// The player's settings, kept in the key-value store.
class GlobalConfig : public Component {
public:
    struct LanguageEntry {
        std::string code;
        std::string name;
    };

    bool First = true;
    bool ShowTutorial = true;
    bool BGM = true;
    bool SoundFX = true;
    // Short vibrations in play where the device has them (the browser on a phone).
    bool Vibration = true;
    // How many times faster than normal the play screen's animations run: one of AnimationSpeeds.
    int AnimationSpeed = 1;
    static constexpr int AnimationSpeeds[] = {1, 2, 4};
    // No full-screen flash when the hero is hit.
    bool ReducedMotion = false;
    // Loudness of the music and of the effect cues, in percent, in steps of VolumeStep.
    int MusicVolume = 100;
    int SoundFXVolume = 100;
    static constexpr int VolumeStep = 10;
    std::string Language = "ENG";
    // The address a shared result points to. An app setting rather than the
    // player's: read from the store's "ShareLink" when one is there, never saved.
    std::string ShareLink = kDefaultShareLink;
    static constexpr const char* kDefaultShareLink = "https://tapcrawl.example";

    const std::vector<LanguageEntry>& Languages() const { return m_languages; }

    void Load();
    void Save();
    void SaveBool(std::string_view name, bool value);
    void LoadBool(std::string_view name, bool& variable);
    // The music's and the effects' loudness as a fraction of full.
    float MusicGain() const { return static_cast<float>(MusicVolume) / 100.0f; }
    float SoundFXGain() const { return static_cast<float>(SoundFXVolume) / 100.0f; }
    // Position in Languages of `Language`, ignoring letter case; 0 when none matches.
    int GetLanguageIndex() const;

private:
    KeyValueStore& Store() const;
    // A stored percentage, kept when it is a whole step from 0 to 100.
    void LoadVolume(std::string_view name, int& variable);

    std::vector<LanguageEntry> m_languages{{"ENG", "English"}, {"KOR", "한국어"}};
};
