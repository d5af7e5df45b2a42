#pragma once

#include "engine/Component.h"

#include <functional>
#include <string_view>

class Button;
class Text;

// A question with two answers: title "Subject", question "Text", buttons
// "Yes" and "No". An answer hides the dialog, then runs its callback.
class YesNoDialog : public Component {
public:
    using YesNoDialogDelegate = std::function<void()>;

    // Finds the parts not found yet, binds the answers once, and shows and
    // enables both in their places.
    virtual void Initialize();
    void SetYesDelegate(YesNoDialogDelegate onYes) { m_onYes = std::move(onYes); }
    void SetNoDelegate(YesNoDialogDelegate onNo) { m_onNo = std::move(onNo); }
    void SetSubject(std::string_view text);
    void SetText(std::string_view text);
    void SetYesEnable(bool on);
    void SetNoEnable(bool on);
    void SetYesText(std::string_view text);
    void SetNoText(std::string_view text);
    // Leaves one answer, "No", centred and labelled `text`: for a notice
    // when there is nothing to say yes to.
    void SetOnlyAnswer(std::string_view text);
    void OnYesClicked();
    void OnNoClicked();
    void Show();
    void Hide();
    bool IsVisible() const;

    Button* YesButton() const { return m_yes; }
    Button* NoButton() const { return m_no; }
    Text* SubjectText() const { return m_subject; }
    Text* QuestionText() const { return m_text; }

protected:
    // Finds the parts without touching their state: a set-up made before the
    // dialog was first shown stays as it was.
    void OnCreate() override { FindParts(); }

private:
    void FindParts();

    Text* m_subject = nullptr;
    Text* m_text = nullptr;
    Button* m_yes = nullptr;
    Button* m_no = nullptr;
    // Where the template put "No", for Initialize after SetOnlyAnswer moved it.
    float m_noHomeX = 0.0f;
    YesNoDialogDelegate m_onYes;
    YesNoDialogDelegate m_onNo;
};
