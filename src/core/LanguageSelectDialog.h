#pragma once

#include "engine/Component.h"

#include <functional>

// The first-launch dialog that asks for the language. Applying or closing it
// marks the first launch as done and stores the settings.
class LanguageSelectDialog : public Component {
public:
    using LanguageChangedHandler = std::function<void()>;

    void ShowDialog(bool on);
    void SetHandler(LanguageChangedHandler handler) { m_onLangChanged = std::move(handler); }
    void OnApply();
    void OnClose() { OnApply(); }

protected:
    // Binds the confirm control "Apply" and the close control "Close" when the dialog has them.
    void OnCreate() override;

private:
    LanguageChangedHandler m_onLangChanged;
};
