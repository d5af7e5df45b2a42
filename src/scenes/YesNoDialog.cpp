#include "scenes/YesNoDialog.h"

#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

void YesNoDialog::Initialize() {
    FindParts();
    if (m_yes) {
        m_yes->Object().SetActive(true);
    }
    if (m_no) {
        m_no->Object().Rect().anchoredPosition.x = m_noHomeX;
    }
    SetYesEnable(true);
    SetNoEnable(true);
}

void YesNoDialog::FindParts() {
    if (!m_subject) {
        m_subject = SceneObjectUtil::FindComponentInChildren<Text>(this, "Subject");
    }
    if (!m_text) {
        m_text = SceneObjectUtil::FindComponentInChildren<Text>(this, "Text");
    }
    if (!m_yes) {
        m_yes = SceneObjectUtil::FindComponentInChildren<Button>(this, "Yes");
        if (m_yes) {
            m_yes->onClick.Add([this] { OnYesClicked(); });
        }
    }
    if (!m_no) {
        m_no = SceneObjectUtil::FindComponentInChildren<Button>(this, "No");
        if (m_no) {
            m_no->onClick.Add([this] { OnNoClicked(); });
            m_noHomeX = m_no->Object().Rect().anchoredPosition.x;
        }
    }
}

void YesNoDialog::SetSubject(std::string_view text) {
    if (m_subject) {
        m_subject->text = text;
    }
}

void YesNoDialog::SetText(std::string_view text) {
    if (m_text) {
        m_text->text = text;
    }
}

void YesNoDialog::SetYesEnable(bool on) {
    if (m_yes) {
        m_yes->interactable = on;
    }
}

void YesNoDialog::SetNoEnable(bool on) {
    if (m_no) {
        m_no->interactable = on;
    }
}

void YesNoDialog::SetYesText(std::string_view text) {
    if (m_yes) {
        UIUtil::SetText(*m_yes, text);
    }
}

void YesNoDialog::SetNoText(std::string_view text) {
    if (m_no) {
        UIUtil::SetText(*m_no, text);
    }
}

// The answer is taken out and the dialog hidden before it runs: an answer
// may set up and show the dialog again with its next question.
void YesNoDialog::SetOnlyAnswer(std::string_view text) {
    if (m_yes) {
        SetYesEnable(false);
        m_yes->Object().SetActive(false);
    }
    if (m_no) {
        SetNoText(text);
        m_no->Object().Rect().anchoredPosition.x = 0.0f;
    }
}

// The answer is taken out and the dialog hidden before it runs: an answer
// may set up and show the dialog again with its next question.
void YesNoDialog::OnYesClicked() {
    const YesNoDialogDelegate onYes = m_onYes;
    Hide();
    if (onYes) {
        onYes();
    }
}

void YesNoDialog::OnNoClicked() {
    const YesNoDialogDelegate onNo = m_onNo;
    Hide();
    if (onNo) {
        onNo();
    }
}

void YesNoDialog::Show() { UIUtil::SetVisible(*this, true); }

void YesNoDialog::Hide() { UIUtil::SetVisible(*this, false); }

bool YesNoDialog::IsVisible() const { return UIUtil::IsVisible(*this); }
