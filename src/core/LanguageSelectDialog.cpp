/*
 * Wires the dialog's buttons and finishes the first launch. Both buttons end in OnApply, which
 * saves the settings before it calls the handler and hides the dialog last.
 */
#include "core/LanguageSelectDialog.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/LanguageSelect.h"
#include "core/Sound.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "ui/SceneObjectUtil.h"

void LanguageSelectDialog::OnCreate() {
    if (auto* apply = SceneObjectUtil::FindComponentInChildren<Button>(this, "Apply")) {
        apply->onClick.Add([this] { OnApply(); });
    }
    if (auto* close = SceneObjectUtil::FindComponentInChildren<Button>(this, "Close")) {
        close->onClick.Add([this] { OnClose(); });
    }
}

void LanguageSelectDialog::ShowDialog(bool on) {
    Object().SetActive(on);
    if (on) {
        if (auto* select = Object().GetComponentInChildren<LanguageSelect>()) {
            select->ShowDropdown();
        }
    }
}

void LanguageSelectDialog::OnApply() {
    GVar::Sound().PlayClick(false);
    GVar::Config().First = false;
    // This also stores the language picked in LanguageSelect, which had changed it in memory only.
    GVar::Config().Save();
    // The handler is optional; without one the dialog just saves and closes.
    if (m_onLangChanged) {
        m_onLangChanged();
    }
    ShowDialog(false);
}
