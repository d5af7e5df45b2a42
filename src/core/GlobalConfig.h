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
    // Position in Languages of `Language`, ignoring letter case; 0 when none matches.
    int GetLanguageIndex() const;

private:
    KeyValueStore& Store() const;

    std::vector<LanguageEntry> m_languages{{"ENG", "English"}, {"KOR", "한국어"}};
};
