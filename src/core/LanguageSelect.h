#pragma once

#include "engine/Component.h"
#include "engine/Delegate.h"

class Dropdown;

// The language drop-down of the settings screen and the first-launch dialog.
// Choosing a language reloads the content tables in it, then tells the listeners.
class LanguageSelect : public Component {
public:
    using OnLanguageChanged = MulticastDelegate<>;

    DelegateHandle AddListener(OnLanguageChanged::Function callback) { return m_callback.Add(std::move(callback)); }
    // Opens the option list as soon as the selector first becomes active.
    void ShowDropdown() { m_showDropdown = true; }
    void LoadFromConfig();
    void OnLanguageChangedHandler(int value);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Dropdown* m_language = nullptr;
    OnLanguageChanged m_callback;
    bool m_showDropdown = false;
};
