/*
 * Moves the player's settings between the fields and the platform's key-value store. Load takes
 * over only stored values that pass their checks, so a missing or out-of-range number leaves the
 * field as it was. Save writes the fields back under the same names, which must match those in
 * Load. The share link is read but not written.
 */
#include "core/GlobalConfig.h"

#include "engine/IPlatform.h"
#include "engine/KeyValueStore.h"
#include "engine/World.h"

#include <algorithm>
#include <cctype>

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test must come first, since std::equal reads as many characters from b as a has.
    // The casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

KeyValueStore& GlobalConfig::Store() const { return GetWorld().Platform().Prefs(); }

void GlobalConfig::Load() {
    LoadBool("First", First);
    LoadBool("ShowTutorial", ShowTutorial);
    LoadBool("BGM", BGM);
    LoadBool("SoundFX", SoundFX);
    LoadBool("Vibration", Vibration);
    LoadBool("ReducedMotion", ReducedMotion);
    // Only a listed speed is taken: a stored 3 leaves the current speed in place.
    if (const auto speed = Store().GetInt("AnimationSpeed");
        speed && std::find(std::begin(AnimationSpeeds), std::end(AnimationSpeeds), *speed) != std::end(AnimationSpeeds)) {
        AnimationSpeed = static_cast<int>(*speed);
    }
    LoadVolume("MusicVolume", MusicVolume);
    LoadVolume("SoundFXVolume", SoundFXVolume);
    Language = Store().GetString("Language", "ENG");
    ShareLink = Store().GetString("ShareLink", kDefaultShareLink);
    if (ShareLink.empty()) {
        ShareLink = kDefaultShareLink;
    }
    // A code from another build that this one does not offer falls back to the first language.
    const bool known = std::any_of(m_languages.begin(), m_languages.end(),
                                   [this](const LanguageEntry& entry) { return entry.code == Language; });
    if (!known) {
        Language = m_languages.front().code;
    }
}

void GlobalConfig::Save() {
    // One transaction: a save cut short leaves all the old values or all the new ones.
    KeyValueStore::Batch batch(Store());
    SaveBool("First", First);
    SaveBool("ShowTutorial", ShowTutorial);
    SaveBool("BGM", BGM);
    SaveBool("SoundFX", SoundFX);
    SaveBool("Vibration", Vibration);
    SaveBool("ReducedMotion", ReducedMotion);
    Store().SetInt("AnimationSpeed", AnimationSpeed);
    Store().SetInt("MusicVolume", MusicVolume);
    Store().SetInt("SoundFXVolume", SoundFXVolume);
    Store().SetString("Language", Language);
}

void GlobalConfig::SaveBool(std::string_view name, bool value) { Store().SetInt(name, value ? 1 : 0); }

// Any positive number counts as true, zero and below as false; without a stored value the variable
// keeps its default.
void GlobalConfig::LoadBool(std::string_view name, bool& variable) {
    if (const auto stored = Store().GetInt(name)) {
        variable = *stored > 0;
    }
}

void GlobalConfig::LoadVolume(std::string_view name, int& variable) {
    // With a step of 10, 70 is accepted while 75 and 110 are ignored. The range is checked before
    // the value is narrowed to int.
    if (const auto stored = Store().GetInt(name); stored && *stored >= 0 && *stored <= 100 && *stored % VolumeStep == 0) {
        variable = static_cast<int>(*stored);
    }
}

int GlobalConfig::GetLanguageIndex() const {
    for (std::size_t i = 0; i < m_languages.size(); ++i) {
        if (EqualsIgnoreCase(m_languages[i].code, Language)) {
            return static_cast<int>(i);
        }
    }
    // No match gives the first language, the same one Load falls back to.
    return 0;
}
