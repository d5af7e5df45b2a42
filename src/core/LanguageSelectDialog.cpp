#include "core/LanguageSelectDialog.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/LanguageSelect.h"
#include "core/Sound.h"
#include "engine/SceneObject.h"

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
    GVar::Config().Save();
    if (m_onLangChanged) {
        m_onLangChanged();
    }
    ShowDialog(false);
}
