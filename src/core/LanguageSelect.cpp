/*
 * Fills a drop-down with the offered languages and applies the player's pick. Positions in the
 * option list equal positions in GlobalConfig::Languages, so one index serves both to show the
 * current language and to read the chosen code back. A pick changes the setting in memory only;
 * storing it takes a separate GlobalConfig::Save.
 */
#include "core/LanguageSelect.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Sound.h"
#include "data/DataLoader.h"
#include "engine/Dropdown.h"
#include "engine/SceneObject.h"

void LanguageSelect::OnCreate() { m_language = Object().GetComponent<Dropdown>(); }

void LanguageSelect::OnStart() {
    std::vector<std::string> options;
    for (const auto& entry : GVar::Config().Languages()) {
        options.push_back(entry.name);
    }
    m_language->ClearOptions();
    m_language->AddOptions(options);
    // Set before the handler is attached, so showing the current language reloads nothing.
    LoadFromConfig();
    m_language->onValueChanged.Add([this](int value) { OnLanguageChangedHandler(value); });
    if (m_showDropdown) {
        m_language->Show();
    }
}

void LanguageSelect::LoadFromConfig() { m_language->SetValue(GVar::Config().GetLanguageIndex()); }

void LanguageSelect::OnLanguageChangedHandler(int value) {
    GVar::Sound().PlayClick(false);
    const auto& languages = GVar::Config().Languages();
    if (value < 0 || value >= static_cast<int>(languages.size())) {
        return;
    }
    GVar::Config().Language = languages[static_cast<std::size_t>(value)].code;
    // Language has to be set first, because the loader asks the settings for it through the source
    // installed by the root.
    GVar::Data().Load();
    m_callback.Invoke();
}
